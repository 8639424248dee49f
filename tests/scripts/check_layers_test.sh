#!/usr/bin/env bash
# The layer check passes on a tree in order and, on a tree that breaks it, names the file, the
# line and the include: a lower layer including a higher one, two side-by-side layers, and
# headers that include each other in a circle.
#   check_layers_test.sh CHECK_LAYERS_PY
set -u
check=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp"/game/{profile,content,session,units,battle,menus,shell} "$tmp/engine"
add() { printf '%s\n' "${@:2}" > "$tmp/$1"; }
add game/profile/Profile.h '#pragma once'
add game/content/Table.h '#pragma once' '#include "game/profile/Profile.h"'
add game/battle/Battle.h '#pragma once' '#include "game/content/Table.h"'
add game/shell/Root.h '#pragma once' '#include "game/battle/Battle.h"'
out=$(python3 "$check" "$tmp"); rc=$?
[ $rc -eq 0 ] || { echo "a tree in order failed ($rc): $out"; exit 1; }

add game/units/Ship.h '#pragma once' '' '#include "game/battle/Battle.h"'
add game/menus/Shop.cpp '#include "game/battle/Battle.h"'
add game/content/A.h '#pragma once' '#include "game/content/B.h"'
add game/content/B.h '#pragma once' '#include "game/content/A.h"'
add engine/Node.h '#pragma once' '#include "game/shell/Root.h"'
out=$(python3 "$check" "$tmp"); rc=$?
[ $rc -eq 1 ] || { echo "a broken tree passed ($rc)"; exit 1; }
for want in 'game/units/Ship.h:3: #include "game/battle/Battle.h": units/ is below battle/' \
            'game/menus/Shop.cpp:1: #include "game/battle/Battle.h": menus/ and battle/ stand side by side' \
            'circle of includes between game/content/A.h, game/content/B.h' \
            'engine/Node.h:2: #include "game/shell/Root.h": the engine includes no game or host header'; do
  printf '%s\n' "$out" | grep -qF "$want" || { echo "missing: $want"; printf '%s\n' "$out"; exit 1; }
done
exit 0
