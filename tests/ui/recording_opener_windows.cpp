// The shell's association of ".HLP" files, pointed at the recording program
// (help_recorder.cpp) for the test's length.
#include <QDir>
#include <QFile>

#include "recording_opener.h"
#include "shell_association_windows.h"

namespace {

QString Record(const QString& folder) {
  return folder + QStringLiteral("/opened.record");
}

}  // namespace

RecordingOpener::RecordingOpener(const QString& folder) : m_folder(folder) {
  if (!QDir().mkpath(folder)) return;
  const QString recorder = folder + QStringLiteral("/recorder.exe");
  if (!QFile::copy(QStringLiteral(TORVANE_HELP_RECORDER), recorder)) return;
  const std::wstring command =
      L"\"" + QDir::toNativeSeparators(recorder).toStdWString() + L"\" \"%1\"";
  const auto association =
      std::make_shared<ShellAssociation>(L".HLP", L"Torvane.HelpRecorder", command);
  m_ready = association->registered();
  m_systemSetUp = association;
}

RecordingOpener::~RecordingOpener() = default;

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
