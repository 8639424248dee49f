#!/usr/bin/env python3
"""Checks that the game's folders include each other in one direction only.

    check_layers.py [REPO]

Layers, lowest first (a folder may include its own layer and the ones below it):
    profile  <-  content  <-  session  <-  units  <-  battle, menus  <-  shell
battle and menus stand side by side: neither includes the other. The engine includes no game
header, the game no host header. Headers whose includes form a circle are reported too. Prints one line per problem, naming the file and the include, and exits 1 when
there is any.
"""
import os
import re
import sys

repo = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
RANK = {"profile": 0, "content": 1, "session": 2, "units": 3, "battle": 4, "menus": 4, "shell": 5}
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', re.M)

problems = []
graph = {}  # header -> {included header: where}


def layer_of(path):
    parts = path.split("/")
    return parts[1] if len(parts) > 2 and parts[0] == "game" else None


for top in ("engine", "game"):
    for d, _, files in os.walk(os.path.join(repo, top)):
        for f in sorted(files):
            if not f.endswith((".h", ".cpp")):
                continue
            rel = os.path.relpath(os.path.join(d, f), repo)
            text = open(os.path.join(d, f), encoding="utf-8", errors="replace").read()
            for m in INCLUDE.finditer(text):
                inc = m.group(1)
                line = text.count("\n", 0, m.start()) + 1
                where = f"{rel}:{line}: #include \"{inc}\""
                if top == "engine":
                    if inc.startswith(("game/", "host/")):
                        problems.append(f"{where}: the engine includes no game or host header")
                    continue
                if not inc.startswith("game/"):
                    if inc.startswith("host/"):
                        problems.append(f"{where}: the game includes no host header")
                    continue
                mine, theirs = layer_of(rel), layer_of(inc)
                if mine not in RANK:
                    problems.append(f"{where}: {rel} is in no known layer folder")
                    continue
                if theirs not in RANK:
                    problems.append(f"{where}: {inc} is in no known layer folder")
                    continue
                if theirs != mine and RANK[theirs] >= RANK[mine]:
                    if RANK[theirs] == RANK[mine]:
                        problems.append(f"{where}: {mine}/ and {theirs}/ stand side by side and include neither the other")
                    else:
                        problems.append(f"{where}: {mine}/ is below {theirs}/ and may not include it")
                if rel.endswith(".h") and inc.endswith(".h"):
                    graph.setdefault(rel, {}).setdefault(inc, where)

# Circles between headers (Tarjan's strongly connected components).
index, low, stack, on, counter, comps = {}, {}, [], set(), [0], []


def strong(v):
    index[v] = low[v] = counter[0]
    counter[0] += 1
    stack.append(v)
    on.add(v)
    for w in graph.get(v, {}):
        if w not in index:
            strong(w)
            low[v] = min(low[v], low[w])
        elif w in on:
            low[v] = min(low[v], index[w])
    if low[v] == index[v]:
        comp = []
        while True:
            w = stack.pop()
            on.discard(w)
            comp.append(w)
            if w == v:
                break
        if len(comp) > 1:
            comps.append(sorted(comp))


sys.setrecursionlimit(10000)
for v in sorted(graph):
    if v not in index:
        strong(v)
for comp in comps:
    members = set(comp)
    edges = [graph[a][b] for a in comp for b in sorted(graph.get(a, {})) if b in members]
    problems.append("circle of includes between " + ", ".join(comp) + ":\n    " + "\n    ".join(edges))

for p in problems:
    print(p)
if problems:
    print(f"check_layers: {len(problems)} problem(s)")
    sys.exit(1)
