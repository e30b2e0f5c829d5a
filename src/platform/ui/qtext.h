// Texts between the engine and the widgets: the engine keeps every text as UTF-8 in std::string, the widgets as
// QString. The windows and the hosts convert with these two, in both directions.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace ui {

// A UTF-8 text as a QString.
inline QString qs(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

// A QString as UTF-8 text.
inline std::string utf8(const QString& text) { return text.toUtf8().toStdString(); }

}  // namespace ui
