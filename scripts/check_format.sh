#!/usr/bin/env bash
# Fails, naming each file and line, when a C/C++ file of the code folders is not formatted
# with the repository's .clang-format.
#   check_format.sh [REPO]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
find engine game host tests bench fuzz tools \( -name '*.cpp' -o -name '*.h' \) -not -path '*/fixtures/*' -print0 \
  | sort -z | xargs -0 clang-format --dry-run -Werror --style=file
