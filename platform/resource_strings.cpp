/*
 * Decodes the table's text as UTF-8 by length, needing no terminator.
 */
#include "resource_strings.h"

#include "string_table.h"

QString LoadResourceString(unsigned id) {
  const std::string_view text = FindResourceString(id);
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
