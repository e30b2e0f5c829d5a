// The two ways the program stops: the data layer cannot work (EKoniec), or the user refused a start-up step
// (EZakoncz). The program's exception handler (TfrmMain::HandleAppException) shows the stop warning for both and
// ends the program through the UI host.
#pragma once

#include <stdexcept>

// The data layer cannot work: the program stops at once.
class EKoniec : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The user refused a start-up step (or a repair found damaged data): the program stops.
class EZakoncz : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// How long the main window's hints stay shown (the application's hint hide pause), milliseconds.
inline constexpr int HintHidePause = 5000;
