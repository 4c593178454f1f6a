// The x of a row on QX_UDRE's chart: the day of the year with the time of
// day (hours, minutes, seconds; milliseconds dropped) as its fraction.
#pragma once

#include <cstddef>

#include "rtl/date_time.h"

namespace udre {

// Decodes the date in full every time; the reference the faster form below
// must match bit for bit.
double DayOfYearWithTime(rtl::TDateTime t);

// The same value for a stream of date-times in which the same day recurs for
// long stretches (a month of rows holds some 86 400 rows a day): the day of
// the year is decoded only when the whole day changes, the time of day is
// taken from the rounded millisecond count through a table of the fraction
// of the day of every second.
class DayOfYearWithTimeClock {
 public:
  double operator()(rtl::TDateTime t);

  // xs[i] = (*this)(times[i]) for a run of rows. A row in the day decoded
  // last (from the year 1899 on) needs only the millisecond count: no
  // division by the length of a day and no library call.
  void Fill(const rtl::TDateTime* times, std::size_t count, double* xs);

 private:
  long long day_ = 0;  // whole days from 30 December 1899, as the run-time rounds them
  int day_of_year_ = 0;
  bool known_ = false;
};

}  // namespace udre
