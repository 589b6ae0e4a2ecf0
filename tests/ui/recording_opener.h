#pragma once

#include <QString>
#include <QStringList>
#include <memory>

// A stand-in for the desktop's opener of help files, set up for the test
// process alone, which records what it is given: on POSIX systems an
// xdg-open first and alone on PATH, on Windows the shell's association of
// ".HLP" files with a recording program.
class RecordingOpener {
 public:
  // Keeps what it needs in folder.
  explicit RecordingOpener(const QString& folder);
  ~RecordingOpener();
  RecordingOpener(const RecordingOpener&) = delete;
  RecordingOpener& operator=(const RecordingOpener&) = delete;

  bool ready() const { return m_ready; }
  // Forgets what an earlier run recorded.
  void Reset();
  // Whether it has run and finished recording.
  bool Opened() const;
  // Its argument count, then each argument after its name.
  QStringList Arguments() const;

 private:
  QString m_folder;
  bool m_ready = false;
  QByteArray m_saved;  // PATH before, put back at the end (POSIX)
  // The shell's association made for the test, undone with it (Windows).
  std::shared_ptr<void> m_systemSetUp;
};

// A folder name a command interpreter would split and run commands from,
// made of characters the system's file names allow.
QString AwkwardFolderName();

// The path as the program holds its own paths: UTF-8, with the system's
// separators.
std::string ProgramPath(const QString& path);
