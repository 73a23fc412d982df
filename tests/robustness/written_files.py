#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Reads an strace log and prints, one a line and sorted, every successful call that wrote to the
file system: "call path [flags]". Opens count when their flags write, create or truncate; binds
count when they name a socket file. The folder given second is shown as <work>.

    written_files.py TRACE WORK
"""
import re
import sys

WRITING = re.compile(r"O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|O_APPEND|O_TMPFILE")


def written(lines):
    found = set()
    for line in lines:
        call = re.match(r"\d+\s+(\w+)\((.*)\)\s+=\s+(-?\d+)", line)
        if not call or int(call.group(3)) < 0:
            continue
        name, args = call.group(1), call.group(2)
        paths = re.findall(r'"((?:[^"\\]|\\.)*)"', args)
        if name in ("open", "openat", "openat2", "creat"):
            if name != "creat" and not WRITING.search(args):
                continue
            flags = [f for f in re.findall(r"O_[A-Z]+", args) if f != "O_CLOEXEC"]
            found.add(f"{name} {paths[0]} {'|'.join(flags)}".rstrip())
        elif name == "bind":
            # Abstract sockets, shown with a leading @, live in no file system.
            socket = re.search(r'sun_path="([^"]*)"', args)
            if socket and not socket.group(1).startswith("@"):
                found.add(f"bind {socket.group(1)}")
        elif paths:
            found.add(f"{name} {' '.join(paths)}")
    return sorted(found)


def main():
    trace, work = sys.argv[1], sys.argv[2]
    with open(trace, errors="replace") as log:
        for entry in written(log):
            print(entry.replace(work, "<work>"))


if __name__ == "__main__":
    main()
