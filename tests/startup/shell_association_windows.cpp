/*
 * Registers a program as the opener of a file extension for the lifetime of one object. The
 * constructor saves the extension's current default, then points the extension at the program
 * identifier and that identifier at the command. The destructor deletes these keys and puts a
 * saved default back.
 */
#include "shell_association_windows.h"

#include <windows.h>

#include <utility>

namespace {

constexpr const wchar_t* kUserClasses = L"Software\\Classes\\";

bool SetDefault(HKEY root, const std::wstring& key, const std::wstring& value) {
  HKEY handle = nullptr;
  if (RegCreateKeyExW(root, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &handle, nullptr) !=
      ERROR_SUCCESS) {
    return false;
  }
  // The size is in bytes and counts the terminating null: two characters take (2 + 1) * 2 = 6
  // bytes.
  const LONG set =
      RegSetValueExW(handle, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                     static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(handle);
  return set == ERROR_SUCCESS;
}

// Empty when the value is missing, is not a string or does not fit the buffer.
std::wstring ReadDefault(HKEY root, const std::wstring& key) {
  wchar_t value[256] = {};
  DWORD size = sizeof value;
  if (RegGetValueW(root, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, value, &size) !=
      ERROR_SUCCESS) {
    return {};
  }
  return value;
}

}  // namespace

ShellAssociation::ShellAssociation(std::wstring extension, std::wstring progId,
                                   const std::wstring& command)
    : m_extension(std::move(extension)), m_progId(std::move(progId)) {
  // Read before set overwrites it.
  m_saved = ReadDefault(HKEY_CLASSES_ROOT, m_extension);
  const auto set = [&](HKEY root, const std::wstring& prefix) {
    return SetDefault(root, prefix + m_extension, m_progId) &&
           SetDefault(root, prefix + m_progId + L"\\shell\\open\\command", command);
  };
  const bool user = set(HKEY_CURRENT_USER, kUserClasses);
  const bool root = set(HKEY_CLASSES_ROOT, L"");
  // Both places are tried; one success is enough.
  m_registered = user || root;
}

ShellAssociation::~ShellAssociation() {
  RegDeleteTreeW(HKEY_CURRENT_USER, (kUserClasses + m_extension).c_str());
  RegDeleteTreeW(HKEY_CURRENT_USER, (kUserClasses + m_progId).c_str());
  RegDeleteTreeW(HKEY_CLASSES_ROOT, m_progId.c_str());
  if (m_saved.empty()) {
    RegDeleteTreeW(HKEY_CLASSES_ROOT, m_extension.c_str());
  } else {
    SetDefault(HKEY_CLASSES_ROOT, m_extension, m_saved);
  }
}
