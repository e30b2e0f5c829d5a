// One QApplication for the whole test binary (painting, fonts and widgets need it), created before the first
// test and destroyed after the last, on the platform the test environment sets (offscreen).
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

class QtAppEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "report_tests";
    static char* argv[] = {name, nullptr};
    app_ = std::make_unique<QApplication>(argc, argv);
  }
  void TearDown() override { app_.reset(); }

 private:
  std::unique_ptr<QApplication> app_;
};
