// Number to text and the display of a value.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "array_rules.h"
#include "operations.h"
#include "runtime.h"

using namespace numeric_detail;

namespace {

// Locale-independent: the graphics start-up may switch the C locale.
std::string NumberText(double value) {
  // Integers print without decimals, and -0 prints as 0. Other values get the digits before the
  // point plus 4 significant digits: 3.14159 gives "3.1416", and 0.5 gives "0.5" because general
  // form drops trailing zeros.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Inf" : "-Inf";
  // 400 bytes hold even the largest double in fixed form, whose 309 digits are the longest such
  // text.
  char buffer[400];
  std::to_chars_result written;
  if (value == std::floor(value)) {
    written = std::to_chars(buffer, buffer + sizeof buffer, value == 0.0 ? 0.0 : value,  // no "-0"
                            std::chars_format::fixed, 0);
  } else {
    double magnitude = std::fabs(value);
    int digitsBeforePoint = magnitude >= 1.0 ? int(std::floor(std::log10(magnitude))) + 1 : 0;
    written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general,
                            digitsBeforePoint + 4);
  }
  return std::string(buffer, written.ptr);
}

// The rows of the number-to-text form of a numeric array.
std::vector<std::string> NumberRows(const mxArray& a) {
  std::vector<std::string> rows(std::size_t(a.rows));
  for (int c = 1; c <= a.cols; ++c) {
    std::vector<std::string> texts;
    std::size_t width = 0;
    for (int r = 1; r <= a.rows; ++r) {
      texts.push_back(NumberText(a.At(r, c)));
      width = std::max(width, texts.back().size());
    }
    for (int r = 1; r <= a.rows; ++r) {
      std::string& row = rows[std::size_t(r - 1)];
      if (c > 1) row += "  ";
      const std::string& text = texts[std::size_t(r - 1)];
      row += std::string(width - text.size(), ' ') + text;
    }
  }
  return rows;
}

std::vector<std::string> CharRows(const mxArray& a) {
  std::vector<std::string> rows;
  for (int r = 1; r <= a.rows; ++r) {
    std::string row;
    for (int c = 1; c <= a.cols; ++c) {
      double code = a.At(r, c);
      // Codes outside 0 to 255 show as '?'.
      row += (code >= 0 && code <= 255) ? char(int(code)) : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

mwArray mlfNum2str(const mwArray& value, const mwArray* format) {
  if (format != nullptr && format->HasValue()) mclRaiseError("num2str: a format is not supported.");
  if (!value.HasValue()) mclRaiseError("The value is undefined.");
  const mxArray& a = *value.GetData();
  // A Char value comes back as a copy, and any other empty value as a 0-by-0 text.
  if (a.cls == mwClass::Char) return mwArray::Adopt(mclCopyArray(&a));
  if (a.IsEmpty()) return mwArray::Adopt(mclCreateArray(mwClass::Char, 0, 0));
  return mwArray::CharMatrix(NumberRows(a));
}

void mclPrintArray(const mwArray& value, const char* name) {
  if (!value.HasValue()) mclValidateError(1, name);
  const mxArray& a = *value.GetData();
  // The display is the name, a blank line, each row indented four spaces, and a closing blank
  // line; an empty value shows as [].
  std::string text = std::string(name) + " =\n\n";
  if (a.IsEmpty()) {
    text += "    []\n";
  } else {
    for (const std::string& row : a.cls == mwClass::Char ? CharRows(a) : NumberRows(a))
      text += "    " + row + "\n";
  }
  text += "\n";
  mclPrintString(text.c_str());
}
