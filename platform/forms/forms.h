// The application object and the form base class of the UDRE programs. No
// window is ever created or shown: the forms only hold components (charts)
// that draw off screen, so nothing here needs a display.
#pragma once

#include <string>
#include <vector>

#include "colors.h"

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
constexpr int DEFAULT_CHARSET = 1;

struct TFont {
  int Charset = DEFAULT_CHARSET;
  TColor Color = clWindowText;
  int Height = -11;  // negative: character height in pixels
  std::string Name = "DejaVu Sans";
  unsigned Style = 0;  // TFontStyle flags
};

class TForm {
 public:
  TForm() = default;
  // Leaves the application's list of forms; the main form leaves the
  // application without a main form.
  virtual ~TForm();
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;

  int Left = 0, Top = 0, Width = 320, Height = 240;
  std::string Caption;
  TColor Color = clBtnFace;
  TFont Font;
  bool Visible = false;  // forms are created hidden
  bool OldCreateOrder = false;
  int PixelsPerInch = 96;
  int TextHeight = 13;

  // The area inside the frame and caption bar.
  int ClientWidth() const { return Width - kFrameWidth; }
  int ClientHeight() const { return Height - kFrameHeight; }

  // Hides the form; closing the main form asks the application to terminate.
  void Close();

 private:
  static constexpr int kFrameWidth = 8;    // borders left and right
  static constexpr int kFrameHeight = 27;  // caption bar and borders
};

class TApplication {
 public:
  TApplication() = default;
  ~TApplication();  // destroys the forms still held
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  // Prepares what drawing a chart needs later (the fonts), in the background.
  void Initialize();

  // Creates a form of class T into reference. The application holds the form
  // until it is destroyed (delete) or the application ends; the first form
  // created while there is no main form becomes the main form.
  template <class T>
  void CreateForm(T*& reference) {
    T* form = new T();
    reference = form;
    Register(form);
  }

  // The event loop. There are no windows and so no events: it returns at
  // once when there is no main form or termination was asked for, and
  // otherwise too, since nothing could ever end the wait.
  void Run();

  // Asks the application to terminate.
  void Terminate() { terminated_ = true; }
  bool Terminated() const { return terminated_; }

  TForm* MainForm() const { return main_form_; }
  int FormCount() const { return static_cast<int>(forms_.size()); }

 private:
  friend class TForm;
  void Register(TForm* form);
  void Unregister(TForm* form);

  std::vector<TForm*> forms_;
  TForm* main_form_ = nullptr;
  bool terminated_ = false;
};

// The program's one application object.
extern TApplication* const Application;
