// Script steps of the tests that play the document window (TODowRRH) through the scripted host: a step run on the
// open window, the message a notice shows, leaving the window without its close, and the header's amounts.
#pragma once

#include <QDialog>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "DocumentPosting.h"
#include "QJ_DM.h"
#include "QJ_Dowod.h"
#include "ui/script.h"

namespace docwindow {

// A step run on the open document window; it returns what it found wrong (empty: nothing).
inline ui::script::Item step(std::string what, std::function<std::string(TODowRRH&)> fn) {
  return ui::script::run(std::move(what), [fn = std::move(fn)](QDialog& d) { return fn(dynamic_cast<TODowRRH&>(d)); });
}

// The message box a notice of the core library is shown with.
inline ui::script::Item shows(const Notice& n) {
  return n.kind == Notice::Kind::Information ? ui::script::info(n.caption, n.text)
                                             : ui::script::warning(n.caption, n.text);
}

// The window left without its close (what the close would write is not the point of the test).
inline ui::script::Item leave() {
  return step("left without the close", [](TODowRRH& w) {
    w.abandon();
    return std::string();
  });
}

// A header field of the open document as the window's row holds it.
inline double amount(const char* field) { return DM->cdsNotyRejT.field(field).asFloat(); }

// The header's amounts as the window's row holds them.
inline ui::script::Item amounts(std::vector<std::pair<const char*, double>> wanted) {
  return step("amounts", [wanted](TODowRRH&) {
    std::string wrong;
    for (const auto& [field, value] : wanted)
      if (std::fabs(amount(field) - value) > 1e-9)
        wrong +=
            std::string(field) + " " + std::to_string(amount(field)) + " instead of " + std::to_string(value) + "; ";
    return wrong;
  });
}

}  // namespace docwindow
