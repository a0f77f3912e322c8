#pragma once

#include <QByteArray>
#include <optional>
#include <string>

// The round trip every sheet must survive: open the bytes, type into the fields (and RUN),
// save, open again. The fields must come back with the texts they had, every line no field
// uses with the bytes it was read with (where it still stands), and a second save must
// write the same bytes as the first. A text the file cannot hold (a line break; a lone
// surrogate outside UTF-16) must be refused instead of written.
//
// The input is a file, or, when its first byte is 1 to 8, that many edits and then the file;
// or, when its first byte is 9 to 16, one byte that gives the highest order N of every RUN
// (4 + byte % 47: 4 to 50), that byte less 8 edits and then the file.
// An edit is a byte that picks a stored field (255: RUN), a byte giving a length n below 32
// and n UTF-16 code units (little-endian), the field's new text. A relationship typed as "=..."
// is a row written in the line's language, which RUN evaluates too.
//
// Returns what went wrong, or nothing. Shared by the fuzz target and by the regression test
// that replays every input the fuzzer found.
std::optional<std::string> CheckSheetRoundTrip(const QByteArray& input);
