// A fresh folder under the system's temporary folder for one test, removed with everything in it when the
// test ends (kept when QJP_KEEP_TEMP is set, for looking at what a failing test wrote).
#pragma once

#include <string>

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder, without a trailing "/".
  const std::string& path() const { return path_; }

  // path() + "/" + name.
  std::string file(const std::string& name) const;

 private:
  std::string path_;
};

// Fixes today's date and the locale for the scope of a test, and puts them back afterwards.
class FixedEnvironment {
 public:
  FixedEnvironment(int year, int month, int day, const std::string& shortDateFormat = "%Y-%m-%d",
                   char decimalSep = ',');
  ~FixedEnvironment();
};
