/*
 * Puts a shell script named xdg-open in a folder and makes that folder the whole PATH, so a lookup
 * of that name finds the script. The script writes its arguments, then a done file. Opened tests
 * for the done file, Arguments parses the record and Reset removes both.
 */
#include <QDir>
#include <QFile>

#include "recording_opener.h"

namespace {

// Records its argument count and its arguments, NUL-terminated, beside
// itself, then marks that it is done.
constexpr const char kRecordingOpener[] =
    "#!/bin/sh\n"
    "here=${0%/*}\n"
    "printf '%s\\0' \"$#\" \"$@\" > \"$here/argv.record\"\n"
    ": > \"$here/done\"\n";

}  // namespace

RecordingOpener::RecordingOpener(const QString& folder) : m_folder(folder) {
  if (!QDir().mkpath(folder)) return;
  QFile opener(folder + QStringLiteral("/xdg-open"));
  if (!opener.open(QIODevice::WriteOnly)) return;
  // The script spells \0 as two characters, so this NUL-terminated write sends all of it.
  opener.write(kRecordingOpener);
  opener.close();
  if (!opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) return;
  m_saved = qgetenv("PATH");
  // The stand-in is the only opener the help engine can find.
  qputenv("PATH", QFile::encodeName(folder));
  m_ready = true;
}

RecordingOpener::~RecordingOpener() {
  // PATH is put back only if the constructor got as far as replacing it.
  if (m_ready) qputenv("PATH", m_saved);
}

void RecordingOpener::Reset() {
  QFile::remove(m_folder + QStringLiteral("/argv.record"));
  QFile::remove(m_folder + QStringLiteral("/done"));
}

bool RecordingOpener::Opened() const {
  return QFile::exists(m_folder + QStringLiteral("/done"));
}

QStringList RecordingOpener::Arguments() const {
  QFile record(m_folder + QStringLiteral("/argv.record"));
  if (!record.open(QIODevice::ReadOnly)) return {};
  QByteArray bytes = record.readAll();
  // One argument x is recorded as 1, NUL, x, NUL; dropping the last NUL keeps split from adding an
  // empty third field.
  if (bytes.endsWith('\0')) bytes.chop(1);
  QStringList arguments;
  for (const QByteArray& field : bytes.split('\0')) arguments << QFile::decodeName(field);
  return arguments;
}

QString AwkwardFolderName() {
  return QStringLiteral("help dir; touch pwned; $(touch pwned2) 'q' *");
}

std::string ProgramPath(const QString& path) {
  return QFile::encodeName(path).toStdString();
}
