#!/bin/sh
# The packages `make fuzz` needs beyond those of the build: clang and its sanitizer and
# libFuzzer runtimes. Kept apart so that `make test` does not need them.
set -eu
exec sh "$(dirname "$0")/install-deps.sh" clang libclang-rt-dev
