#include "title_lines.h"

#include <algorithm>
#include <map>

namespace chartrender {
namespace {

struct Word {
  std::size_t begin = 0, end = 0;  // in the text
};

std::vector<Word> WordsOf(const std::string& text) {
  std::vector<Word> words;
  std::size_t at = text.find_first_not_of(' ');
  while (at != std::string::npos) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    words.push_back({at, end});
    at = text.find_first_not_of(' ', end);
  }
  return words;
}

// Widths of runs of words, summed word by word: a long title then costs one
// measurement per word instead of one per line tried.
class RunWidths {
 public:
  RunWidths(const std::string& text, const std::vector<Word>& words, const TextWidth& width_of) {
    std::map<std::size_t, double> blanks;  // width of a run of n blanks
    sums_.push_back(0);
    for (std::size_t k = 0; k < words.size(); ++k) {
      double gap = 0;
      if (k > 0) {
        const std::size_t n = words[k].begin - words[k - 1].end;
        auto [it, added] = blanks.try_emplace(n, 0);
        if (added) it->second = width_of(std::string(n, ' '));
        gap = it->second;
      }
      gaps_.push_back(gap);
      sums_.push_back(sums_.back() + gap +
                      width_of(text.substr(words[k].begin, words[k].end - words[k].begin)));
    }
  }

  // Words first to last, both included, with the blanks between them.
  double Of(std::size_t first, std::size_t last) const {
    return sums_[last + 1] - sums_[first] - gaps_[first];
  }

 private:
  std::vector<double> sums_;  // sums_[k]: the words before k with the blanks before each
  std::vector<double> gaps_;  // the blanks before each word
};

struct Span {
  std::size_t first = 0, last = 0;  // words, both included
};

// The longest run of words from `first` on within width; at least one word.
Span Forward(const RunWidths& widths, std::size_t first, std::size_t words, double width) {
  std::size_t last = first;
  while (last + 1 < words && widths.Of(first, last + 1) <= width) ++last;
  return {first, last};
}

// The longest run of words that ends the title within width, starting no
// earlier than `earliest`; at least the last word.
Span Backward(const RunWidths& widths, std::size_t earliest, std::size_t words, double width) {
  std::size_t first = words - 1;
  while (first > earliest && widths.Of(first - 1, words - 1) <= width) --first;
  return {first, words - 1};
}

std::vector<std::string> WrapLine(const std::string& text, double max_width, std::size_t most_lines,
                                  const TextWidth& width_of) {
  if (most_lines == 0) return {};
  const std::vector<Word> words = WordsOf(text);
  if (words.size() <= 1 || width_of(text) <= max_width) return {text};
  const RunWidths widths(text, words, width_of);
  auto text_of = [&](const Span& s) {
    return text.substr(words[s.first].begin, words[s.last].end - words[s.first].begin);
  };

  std::vector<Span> spans;
  for (std::size_t first = 0; first < words.size(); first = spans.back().last + 1) {
    spans.push_back(Forward(widths, first, words.size(), max_width));
  }
  std::vector<std::string> lines;
  if (spans.size() <= most_lines) {
    for (const Span& s : spans) lines.push_back(text_of(s));
    return lines;
  }

  // Too many lines: the start, a line ending in the elision, and the end.
  spans.resize(most_lines >= 2 ? most_lines - 2 : 0);
  const std::string elision = std::string(" ") + kElision;
  const std::size_t elided_from = spans.empty() ? 0 : spans.back().last + 1;
  const Span elided = Forward(widths, elided_from, words.size(), max_width - width_of(elision));
  for (const Span& s : spans) lines.push_back(text_of(s));
  lines.push_back(text_of(elided) + elision);
  if (most_lines >= 2 && elided.last + 1 < words.size()) {
    lines.push_back(text_of(Backward(widths, elided.last + 1, words.size(), max_width)));
  }
  return lines;
}

}  // namespace

std::vector<std::string> WrapTitle(const std::vector<std::string>& lines, double max_width,
                                   std::size_t most_lines, const TextWidth& width_of) {
  std::vector<std::string> wrapped;
  for (const std::string& line : lines) {
    const std::size_t room = most_lines > wrapped.size() ? most_lines - wrapped.size() : 1;
    for (std::string& part : WrapLine(line, max_width, room, width_of)) wrapped.push_back(std::move(part));
  }
  return wrapped;
}

}  // namespace chartrender
