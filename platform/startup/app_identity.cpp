/*
 * Derives the application title and the help file path from the executable's path by text work
 * alone, without touching the file system. Both functions drop the marker first, then cut at the
 * last separator and look for an extension only in the name after it.
 */
#include "app_identity.h"

#include <cstddef>

#include "os.h"

namespace {

constexpr std::string_view kDeletedMarker = " (deleted)";

std::string_view WithoutDeletedMarker(std::string_view path) {
  // The strict comparison leaves a path that is nothing but the marker whole, so the name never
  // becomes empty here.
  if (path.size() > kDeletedMarker.size() &&
      path.substr(path.size() - kDeletedMarker.size()) == kDeletedMarker) {
    path.remove_suffix(kDeletedMarker.size());
  }
  return path;
}

// Index where the file name starts (just after the last separator).
std::size_t NameStart(std::string_view path) {
  const std::size_t slash = path.find_last_of(PathSeparators());
  return slash == std::string_view::npos ? 0 : slash + 1;
}

// The name without its extension. Dots that lead the name belong to it.
std::string_view Stem(std::string_view name) {
  const std::size_t firstNonDot = name.find_first_not_of('.');
  if (firstNonDot == std::string_view::npos) return name;
  const std::size_t dot = name.rfind('.');
  // For "..a.b" the first other character is at 2 and the last dot at 3, giving "..a".
  return dot == std::string_view::npos || dot < firstNonDot ? name : name.substr(0, dot);
}

}  // namespace

std::string AppTitleFromExePath(std::string_view exePath) {
  const std::string_view path = WithoutDeletedMarker(exePath);
  return std::string(Stem(path.substr(NameStart(path))));
}

std::string HelpFilePathFromExePath(std::string_view exePath) {
  const std::string_view path = WithoutDeletedMarker(exePath);
  const std::size_t start = NameStart(path);
  std::string help(path.substr(0, start));
  help += Stem(path.substr(start));
  help += ".HLP";
  return help;
}
