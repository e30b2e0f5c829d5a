// Paths and files. Paths use "/"; a path written with "\" (as the books' own texts and stored paths do) is
// turned round first. Names inside a folder are found without regard to case, because the program names a
// table "Z1_inne_RZiS_K_podgr.db" where the folder holds "Z1_Inne_RZiS_K_podgr.db". Functions that change
// the file system report failure by their result or by sys::FileError, never silently.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace sys {

// A file operation that failed; the text names the file.
class FileError : public std::runtime_error {
 public:
  FileError(const std::string& path, const std::string& what);
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// "\" turned into "/".
std::string toSlash(std::string_view path);

// folder + "/" + name, with exactly one "/" between them; an empty folder gives name.
std::string joinPath(std::string_view folder, std::string_view name);

// The path with a trailing "/" (the form the program keeps its folder variables in).
std::string withTrailingSlash(std::string_view path);

// The last component ("a/b/c.db" -> "c.db") and everything before it ("a/b").
std::string fileName(std::string_view path);
std::string folderOf(std::string_view path);

// Resolves every component of the path to an entry that exists, without regard to case (an exact match wins).
// The first component that does not exist in any case, and everything after it, stay as written.
std::string resolvePath(std::string_view path);

// The two paths name the same place, ignoring case and "\" versus "/" and a trailing "/".
bool samePath(std::string_view a, std::string_view b);

// Existence, after case-insensitive resolution.
bool fileExists(std::string_view path);
bool dirExists(std::string_view path);

// Creates the folder and every missing parent; true when the folder exists afterwards.
bool forceDirectories(std::string_view path);

// Removes a file; true when it is gone afterwards (also when it was not there).
bool removeFile(std::string_view path);

// Renames a file; false when it fails (the source is then untouched).
bool renameFile(std::string_view from, std::string_view to);

// Copies a file, replacing the target; false when it fails.
bool copyFile(std::string_view from, std::string_view to);

// Names of the entries of a folder (files and folders), sorted; empty when the folder does not exist.
std::vector<std::string> listFolder(std::string_view folder);

// Names of the files of a folder that match a pattern with "*" and "?" without regard to case.
std::vector<std::string> matchFiles(std::string_view folder, std::string_view pattern);

// "*" and "?" wildcard match without regard to case.
bool wildcardMatch(std::string_view pattern, std::string_view name);

}  // namespace sys
