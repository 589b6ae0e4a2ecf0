#pragma once

#include <string>

// The shell's association of one kind of file with a program, set up for a
// test's length: the extension names progId, whose open command is command.
// Windows merges the user's own classes into the classes root; Wine reads
// the root alone, so both are set. When it ends, both are removed and the
// root's earlier value for the extension is put back.
class ShellAssociation {
 public:
  ShellAssociation(std::wstring extension, std::wstring progId, const std::wstring& command);
  ~ShellAssociation();
  ShellAssociation(const ShellAssociation&) = delete;
  ShellAssociation& operator=(const ShellAssociation&) = delete;

  // Whether it took in either place.
  bool registered() const { return m_registered; }

 private:
  std::wstring m_extension;
  std::wstring m_progId;
  std::wstring m_saved;  // the root's value for the extension before, or empty
  bool m_registered = false;
};
