/*
 * Holds the program's one application object in static storage and its list of forms: forms
 * register on creation and unregister in their destructors, and the application deletes any forms
 * still held, newest first.
 */
#include "forms.h"

#include <algorithm>

#include "text.h"

namespace {
TApplication the_application;
}  // namespace

TApplication* const Application = &the_application;

TForm::~TForm() { Application->Unregister(this); }

void TForm::Close() {
  if (Application->MainForm() == this) Application->Terminate();
  Visible = false;
}

void TApplication::Initialize() { chartrender::PrepareTextInBackground(); }

TApplication::~TApplication() {
  // Taken out first, so the forms' destructors find nothing to unregister.
  std::vector<TForm*> forms;
  forms.swap(forms_);
  main_form_ = nullptr;
  for (auto it = forms.rbegin(); it != forms.rend(); ++it) delete *it;
}

void TApplication::Register(TForm* form) {
  forms_.push_back(form);
  if (main_form_ == nullptr) main_form_ = form;
}

void TApplication::Unregister(TForm* form) {
  // Removes every entry equal to form; a form not in the list leaves it unchanged.
  forms_.erase(std::remove(forms_.begin(), forms_.end(), form), forms_.end());
  if (main_form_ == form) main_form_ = nullptr;
}

void TApplication::Run() {}
