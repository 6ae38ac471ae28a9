#pragma once
// The per-user store of settings: application -> section -> key -> one text value, kept by
// QSettings in a file of our own INI-like format under the user's config folder
// (<config>/<application>.ini). Values are always texts: a value holding commas reads back as
// the same text, and keys are kept letter for letter. Reading never writes; a missing key reads
// as the default the caller passes.

#include <QString>

#include <functional>

namespace platform::settings {

// Reads the key; `defaultValue` when the store has no such key.
QString read(const QString& application, const QString& section, const QString& key,
             const QString& defaultValue = QString());
// Writes the key at once (the file is replaced whole). A store that cannot be written (the file
// or its folder refused) throws platform::Error; the key then keeps its former value.
void write(const QString& application, const QString& section, const QString& key, const QString& value);
// Tests: sees the key of every write before it is made; a write for which it answers true fails
// as a refused file would. Returns the previous one (none by default).
using WriteFault = std::function<bool(const QString& key)>;
WriteFault setWriteFault(WriteFault fault);
// Removes the key; nothing happens when it is absent.
void remove(const QString& application, const QString& section, const QString& key);
bool contains(const QString& application, const QString& section, const QString& key);

// The folder of the stores: the user's config folder unless set (tests point it elsewhere).
QString folder();
void setFolder(const QString& folder);
// The file that holds an application's store.
QString filePath(const QString& application);

}  // namespace platform::settings
