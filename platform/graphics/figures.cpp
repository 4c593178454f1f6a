/*
 * Keeps the open figures in one static list, oldest first, with the last one current; with a
 * display each entry also owns its figure's window. A window destroyed from outside removes its
 * entry through EndFigure, while CloseAllFigures destroys the entries itself.
 */
#include "figures.h"

#include <algorithm>
#include <list>
#include <memory>

#include "figure_window.h"

namespace graphics {

namespace {

struct OpenFigure {
  std::unique_ptr<Figure> figure;
  std::unique_ptr<FigureWindow> window;  // none off screen
};

struct Figures {
  bool display = false;
  std::list<OpenFigure> open;  // in the order opened; the last is current
};

Figures& State() {
  static Figures figures;
  return figures;
}

int LowestFreeNumber() {
  // With figures 1 and 3 open, 1 is found in use and 2 is returned.
  int number = 1;
  for (;;) {
    const auto& open = State().open;
    const bool used = std::any_of(open.begin(), open.end(),
                                  [&](const OpenFigure& f) { return f.figure->number() == number; });
    if (!used) return number;
    ++number;
  }
}

void EndFigure(const Figure* figure) {
  auto& open = State().open;
  auto it =
      std::find_if(open.begin(), open.end(), [&](const OpenFigure& f) { return f.figure.get() == figure; });
  if (it == open.end()) return;
  // The window is already gone; its object must not destroy it again.
  OpenFigure ended = std::move(*it);
  // ended goes out of scope on return: its window object finds window_ already cleared and
  // destroys nothing, and then the figure is freed.
  open.erase(it);
}

}  // namespace

Figure& NewFigure() {
  auto& state = State();
  OpenFigure entry;
  entry.figure = std::make_unique<Figure>(LowestFreeNumber());
  Figure* figure = entry.figure.get();
  if (state.display) {
    // EndFigure finds the entry by this address, which stays fixed because the figure lives on the
    // heap.
    entry.window = std::make_unique<FigureWindow>(*figure, [figure] { EndFigure(figure); });
    FigureWindow* window = entry.window.get();
    figure->SetChangedHandler([window] { window->Redraw(); });
  }
  state.open.push_back(std::move(entry));
  return *figure;
}

Figure& CurrentFigure() {
  auto& open = State().open;
  if (open.empty()) return NewFigure();
  return *open.back().figure;
}

std::size_t FigureCount() { return State().open.size(); }

std::size_t OpenWindowCount() {
  const auto& open = State().open;
  return static_cast<std::size_t>(
      std::count_if(open.begin(), open.end(), [](const OpenFigure& f) { return f.window != nullptr; }));
}

void CloseAllFigures() {
  auto& open = State().open;
  while (!open.empty()) {
    // Moved out before destruction, newest first; the window's destructor disconnects its destroy
    // handler, so EndFigure never runs while the list is being emptied.
    OpenFigure last = std::move(open.back());
    open.pop_back();
  }
}

bool HasDisplay() { return State().display; }

namespace detail {
void SetDisplay(bool available) { State().display = available; }
}  // namespace detail

}  // namespace graphics
