// The shell's association of ".HLP" files, pointed at the recording program
// (help_recorder.cpp) for the test's length. Windows merges the user's own
// classes into the classes root; Wine reads the root alone, so both are set
// and the root's earlier value put back.
#include <windows.h>

#include <QDir>
#include <QFile>

#include "recording_opener.h"

namespace {

constexpr const wchar_t* kExtension = L".HLP";
constexpr const wchar_t* kProgId = L"Torvane.HelpRecorder";

std::wstring Wide(const QString& text) {
  return text.toStdWString();
}

bool SetDefault(HKEY root, const std::wstring& key, const std::wstring& value) {
  HKEY handle = nullptr;
  if (RegCreateKeyExW(root, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &handle, nullptr) !=
      ERROR_SUCCESS) {
    return false;
  }
  const LONG set =
      RegSetValueExW(handle, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                     static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(handle);
  return set == ERROR_SUCCESS;
}

QByteArray ReadDefault(HKEY root, const std::wstring& key) {
  wchar_t value[256] = {};
  DWORD size = sizeof value;
  if (RegGetValueW(root, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, value, &size) !=
      ERROR_SUCCESS) {
    return {};
  }
  return QString::fromWCharArray(value).toUtf8();
}

bool Register(HKEY root, const std::wstring& prefix, const std::wstring& command) {
  return SetDefault(root, prefix + kExtension, kProgId) &&
         SetDefault(root, prefix + kProgId + L"\\shell\\open\\command", command);
}

QString Record(const QString& folder) {
  return folder + QStringLiteral("/opened.record");
}

}  // namespace

RecordingOpener::RecordingOpener(const QString& folder) : m_folder(folder) {
  if (!QDir().mkpath(folder)) return;
  const QString recorder = folder + QStringLiteral("/recorder.exe");
  if (!QFile::copy(QStringLiteral(TORVANE_HELP_RECORDER), recorder)) return;
  const std::wstring command = L"\"" + Wide(QDir::toNativeSeparators(recorder)) + L"\" \"%1\"";
  m_saved = ReadDefault(HKEY_CLASSES_ROOT, kExtension);
  const bool user = Register(HKEY_CURRENT_USER, L"Software\\Classes\\", command);
  const bool root = Register(HKEY_CLASSES_ROOT, L"", command);
  m_ready = user || root;
}

RecordingOpener::~RecordingOpener() {
  RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Classes\\.HLP");
  RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Classes\\Torvane.HelpRecorder");
  RegDeleteTreeW(HKEY_CLASSES_ROOT, kProgId);
  if (m_saved.isEmpty()) {
    RegDeleteTreeW(HKEY_CLASSES_ROOT, kExtension);
  } else {
    SetDefault(HKEY_CLASSES_ROOT, kExtension, Wide(QString::fromUtf8(m_saved)));
  }
}

void RecordingOpener::Reset() {
  QFile::remove(Record(m_folder));
}

bool RecordingOpener::Opened() const {
  return QFile::exists(Record(m_folder));
}

QStringList RecordingOpener::Arguments() const {
  QFile record(Record(m_folder));
  if (!record.open(QIODevice::ReadOnly)) return {};
  QStringList arguments = QString::fromUtf8(record.readAll()).split(QLatin1Char('\n'));
  if (!arguments.isEmpty() && arguments.last().isEmpty()) arguments.removeLast();
  arguments.prepend(QString::number(arguments.size()));
  return arguments;
}

QString AwkwardFolderName() {
  // No variable that is set between percent signs: Wine's shell expands
  // those even in the file's own name.
  return QStringLiteral("help dir; & echo pwned & 100% 'q' (x) ^!");
}

std::string ProgramPath(const QString& path) {
  return QDir::toNativeSeparators(path).toStdString();
}
