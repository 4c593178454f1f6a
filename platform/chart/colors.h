// Colours as the forms and charts name them: 0x00BBGGRR values, plus a few
// symbolic ones (system colours, "default") that are resolved when drawn.
#pragma once

#include <cstdint>

#include "chart_model.h"

using TColor = std::uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;

// System colours, fixed here to the usual light desktop scheme.
constexpr TColor clBtnFace = 0x8000000F;
constexpr TColor clWindow = 0x80000005;
constexpr TColor clWindowText = 0x80000008;

// For a series point: "use the series' own colour"; for a series: "take the
// next colour of the chart's palette".
constexpr TColor clDefault = 0x20000000;

// RGB of a colour; clDefault (having no colour of its own) gives black.
chartrender::Rgb ColorToRgb(TColor color);
