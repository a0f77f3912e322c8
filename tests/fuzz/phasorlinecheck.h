#pragma once

#include <QByteArray>
#include <optional>
#include <string>

// What every phasor line must do, whatever its text: evaluate to a finite value or be refused
// with a PhasorLineError whose place lies within the line (1 to its length + 1) and whose
// reason is not empty; throw nothing else, write nothing to standard output, and come out the
// same when evaluated again. The bytes are read as UTF-8 text (bytes that are not are replaced,
// as a paste would), and the line is evaluated with a decimal point and with a decimal comma,
// at a highest order N from 4 to 50 that the bytes choose, and over its kept tree as well.
//
// Returns what went wrong, or nothing. Shared by the fuzz target and by the regression test
// that replays every input the fuzzer found.
std::optional<std::string> CheckPhasorLine(const QByteArray& input);
