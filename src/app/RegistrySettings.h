#pragma once

#include <QString>

struct Shared;

/// Reads the per-user settings (section "Data" under the program title) into `shared`, in their fixed
/// order. A key never written takes its default (the start folder: the home folder); the first text
/// that is not a 16-bit integer ends the reading, leaving that key and all later ones as they were.
void LoadRegistrySettings(Shared& shared);

/// Writes the thirteen per-user settings as texts, in the order they are read. Returns an empty text,
/// or which file failed and why; the writing stops there.
QString SaveRegistrySettings(const Shared& shared);
