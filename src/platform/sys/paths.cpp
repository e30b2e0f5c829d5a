// Path handling on top of std::filesystem, with case-insensitive resolution of each component.
#include "paths.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "text/polish.h"

namespace fs = std::filesystem;

namespace sys {

FileError::FileError(const std::string& path, const std::string& what)
    : std::runtime_error(what + ": " + path), path_(path) {}

std::string toSlash(std::string_view path) {
  std::string s(path);
  std::replace(s.begin(), s.end(), '\\', '/');
  return s;
}

// Leading slashes of the name are dropped, so "/data" and "/x.db" give "/data/x.db"; with an empty
// folder the name keeps them and may stay absolute.
std::string joinPath(std::string_view folder, std::string_view name) {
  std::string f = toSlash(folder);
  std::string n = toSlash(name);
  if (f.empty()) return n;
  while (!n.empty() && n.front() == '/') n.erase(0, 1);
  if (f.back() != '/') f += '/';
  return f + n;
}

std::string withTrailingSlash(std::string_view path) {
  std::string s = toSlash(path);
  if (s.empty() || s.back() != '/') s += '/';
  return s;
}

std::string fileName(std::string_view path) {
  std::string s = toSlash(path);
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  const auto p = s.rfind('/');
  return p == std::string::npos ? s : s.substr(p + 1);
}

// Trailing slashes do not count: "/a/b/" gives "/a". A file straight under the root gives "/", and
// a bare name gives an empty string.
std::string folderOf(std::string_view path) {
  std::string s = toSlash(path);
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  const auto p = s.rfind('/');
  if (p == std::string::npos) return "";
  if (p == 0) return "/";
  return s.substr(0, p);
}

// Finds the spelling the disk uses: "/Data/new.db" becomes "/DATA/new.db" when only "/DATA"
// exists. A path that exists exactly as written wins at once, before any search by letter case.
std::string resolvePath(std::string_view path) {
  const std::string s = toSlash(path);
  if (s.empty()) return s;
  std::error_code ec;
  if (fs::exists(fs::path(s), ec)) return s;
  // Walk component by component.
  std::string current = (s.front() == '/') ? "/" : "";
  std::size_t i = (s.front() == '/') ? 1 : 0;
  // Set once a component has no match on disk; nothing below it can exist either, so the remaining
  // components are appended as given and the result can name a file still to be created.
  bool lost = false;
  while (i <= s.size()) {
    std::size_t j = s.find('/', i);
    if (j == std::string::npos) j = s.size();
    const std::string comp = s.substr(i, j - i);
    i = j + 1;
    if (comp.empty()) continue;
    std::string next = current.empty() ? comp : (current.back() == '/' ? current + comp : current + "/" + comp);
    if (!lost && comp != "." && comp != ".." && !fs::exists(fs::path(next), ec)) {
      const std::string folder = current.empty() ? "." : current;
      std::string found;
      // An unreadable folder gives an empty iteration through ec and counts as no match. When
      // several entries differ only in case, the first one listed is taken, and that order is
      // unspecified.
      for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (text::equalNoCase(name, comp)) {
          found = name;
          break;
        }
      }
      if (found.empty()) lost = true;
      else next = current.empty() ? found : (current.back() == '/' ? current + found : current + "/" + found);
    }
    current = next;
    if (j == s.size()) break;
  }
  // The walk skips empty components and so loses a trailing slash; it is put back here.
  if (s.size() > 1 && s.back() == '/' && current.back() != '/') current += '/';
  return current;
}

// Compares the spelling alone, without asking the disk: slashes and letter case are evened out,
// but "a/../b" and "b" count as different.
bool samePath(std::string_view a, std::string_view b) {
  std::string x = toSlash(a), y = toSlash(b);
  while (x.size() > 1 && x.back() == '/') x.pop_back();
  while (y.size() > 1 && y.back() == '/') y.pop_back();
  return text::equalNoCase(x, y);
}

bool fileExists(std::string_view path) {
  std::error_code ec;
  return fs::is_regular_file(fs::path(resolvePath(path)), ec);
}

bool dirExists(std::string_view path) {
  std::error_code ec;
  return fs::is_directory(fs::path(resolvePath(path)), ec);
}

bool forceDirectories(std::string_view path) {
  const std::string p = resolvePath(path);
  std::error_code ec;
  fs::create_directories(fs::path(p), ec);
  // The outcome is judged by the folder being there afterwards, so one that already existed counts
  // as success.
  return fs::is_directory(fs::path(p), ec);
}

bool removeFile(std::string_view path) {
  const std::string p = resolvePath(path);
  std::error_code ec;
  fs::remove(fs::path(p), ec);
  // A file that was absent from the start also gives true. The path is resolved once, so the check
  // looks at the same name that was removed.
  return !fs::exists(fs::path(p), ec);
}

bool renameFile(std::string_view from, std::string_view to) {
  std::error_code ec;
  fs::rename(fs::path(resolvePath(from)), fs::path(resolvePath(to)), ec);
  return !ec;
}

bool copyFile(std::string_view from, std::string_view to) {
  std::error_code ec;
  // An existing target is overwritten, including one whose name differs from the given one only in
  // letter case, since resolvePath finds it.
  fs::copy_file(fs::path(resolvePath(from)), fs::path(resolvePath(to)), fs::copy_options::overwrite_existing, ec);
  return !ec;
}

std::vector<std::string> listFolder(std::string_view folder) {
  std::vector<std::string> names;
  std::error_code ec;
  // Subfolders are listed too, unlike in matchFiles; a folder that cannot be opened gives an empty
  // list.
  for (const auto& entry : fs::directory_iterator(fs::path(resolvePath(folder)), ec))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Both sides are upper-cased first, so letter case does not matter. The pattern must cover the
// whole name, and "*.*" matches only names with a dot.
bool wildcardMatch(std::string_view pattern, std::string_view name) {
  const std::string p = text::upperPl(pattern), n = text::upperPl(name);
  // Iterative match with backtracking on the last "*".
  std::size_t pi = 0, ni = 0, star = std::string::npos, mark = 0;
  while (ni < n.size()) {
    if (pi < p.size() && (p[pi] == '?' || p[pi] == n[ni])) {
      ++pi, ++ni;
    } else if (pi < p.size() && p[pi] == '*') {
      star = pi++;
      mark = ni;
    } else if (star != std::string::npos) {
      // On a mismatch the last "*" takes one more character and matching resumes after it. For
      // "*.db" and "a.db.db" the first ".db" leaves text over, so the star grows until it covers
      // "a.db". Earlier stars need no second try.
      pi = star + 1;
      ni = ++mark;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == '*') ++pi;
  return pi == p.size();
}

std::vector<std::string> matchFiles(std::string_view folder, std::string_view pattern) {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(fs::path(resolvePath(folder)), ec)) {
    // Folders are passed over even when their names fit the pattern.
    if (!entry.is_regular_file(ec)) continue;
    const std::string name = entry.path().filename().string();
    if (wildcardMatch(pattern, name)) out.push_back(name);
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace sys
