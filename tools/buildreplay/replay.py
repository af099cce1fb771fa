#!/usr/bin/env python3
"""Replays a clean build's edges through ninja's scheduling at another -j.

A -j15 clean build needs the whole machine; the times of a -j3 build (its .ninja_log) and the
graph in build.ninja predict it: ninja 1.11 starts the ready edge listed first in build.ninja
whenever a job ends. Prints the predicted wall time, the sum of the edges' times, that sum over
the jobs (no build is shorter), and the edges that end last.

    tools/buildreplay/replay.py BUILD_DIR [-j 15] [--log OTHER/.ninja_log]
"""
import argparse
import collections
import heapq
import os
import re


def read_edges(build_dir):
    text = open(os.path.join(build_dir, "build.ninja")).read().replace("$\n", "")
    edges, producer = [], {}
    for line in text.split("\n"):
        if not line.startswith("build "):
            continue
        m = re.match(r"build (.*?)(?<!\$): (\S+)(.*)", line)
        outs = m.group(1).split(" | ")[0].split()
        parts = re.split(r" (\|\||\|) ", " " + m.group(3) + " ")
        inputs = parts[0].split()
        for i in range(1, len(parts), 2):
            inputs.extend(parts[i + 1].split())
        for o in outs:
            producer[o] = len(edges)
        edges.append({"outs": outs, "phony": m.group(2) == "phony", "ins": inputs})
    return edges, producer


def read_times(log):
    times = {}
    for line in open(log):
        if line.startswith("#"):
            continue
        start, end, _, out, _ = line.split("\t")
        times[out] = (int(end) - int(start)) / 1000.0
    return times


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build_dir")
    ap.add_argument("-j", type=int, default=15)
    ap.add_argument("--log", help="the .ninja_log to take times from (default: the build's)")
    ap.add_argument("--last", type=int, default=8, help="how many of the last edges to list")
    args = ap.parse_args()
    edges, producer = read_edges(args.build_dir)
    times = read_times(args.log or os.path.join(args.build_dir, ".ninja_log"))

    def cost(e):
        if edges[e]["phony"]:
            return 0.0
        return next((times[o] for o in edges[e]["outs"] if o in times), 0.0)

    deps = [set(producer[i] for i in e["ins"] if i in producer) for e in edges]
    wanted, stack = set(), [producer["all"]]
    while stack:
        e = stack.pop()
        if e not in wanted:
            wanted.add(e)
            stack.extend(deps[e])
    users, waiting = collections.defaultdict(list), {}
    for e in wanted:
        waiting[e] = len(deps[e])
        for d in deps[e]:
            users[d].append(e)
    ready = [e for e in wanted if waiting[e] == 0]
    heapq.heapify(ready)
    running, now, started, ended = [], 0.0, {}, {}

    def finish(e):
        ended[e] = now
        for u in users[e]:
            waiting[u] -= 1
            if waiting[u] == 0:
                heapq.heappush(ready, u)

    while ready or running:
        while ready and len(running) < args.j:
            e = heapq.heappop(ready)
            if edges[e]["phony"]:
                finish(e)
                continue
            started[e] = now
            heapq.heappush(running, (now + cost(e), e))
        if running:
            now, e = heapq.heappop(running)
            finish(e)
    total = sum(cost(e) for e in wanted)
    print(f"-j{args.j}: {now:.1f} s wall; the edges' times sum to {total:.1f} s, {total / args.j:.1f} s over the jobs")
    for e in sorted(started, key=lambda e: -ended[e])[: args.last]:
        print(f"  {started[e]:7.1f} to {ended[e]:7.1f} s  {cost(e):5.1f} s  {edges[e]['outs'][0]}")


if __name__ == "__main__":
    main()
