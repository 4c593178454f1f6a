// The numeric array run-time: include this for everything.
#pragma once

#include "mwarray.h"
#include "mwexception.h"
#include "mxarray.h"
#include "operations.h"
#include "runtime.h"
