#!/usr/bin/env python3
"""Short summary of a CTest run from its JUnit file: skipped tests grouped by their reason,
and the output of every failed test. Usage: test_summary.py RESULTS.xml"""
import re
import sys
import xml.etree.ElementTree as ET

MAX_LINES = 80  # of one failed test's output; the full log keeps all of it


def short_name(name):
    # Parameterised GoogleTest names carry their parameter's bytes after "  # ".
    return name.split("  # ")[0]


def skip_reason(output):
    # GoogleTest: "file:line: Skipped" and the reason on the lines after it.
    lines = output.splitlines()
    for i, line in enumerate(lines):
        if line.endswith(": Skipped"):
            reason = []
            for follow in lines[i + 1:]:
                if follow.startswith(("[", "Google Test trace:")) or not follow.strip():
                    break
                reason.append(follow.strip())
            if reason:
                return " ".join(reason)
    match = re.search(r"^SKIP:? (.+)$", output, re.MULTILINE)
    return match.group(1) if match else "no reason given"


def main():
    cases = ET.parse(sys.argv[1]).getroot().iter("testcase")
    skipped = {}
    failed = []
    total = 0
    for case in cases:
        total += 1
        name = short_name(case.get("name", ""))
        output = case.findtext("system-out") or ""
        if case.find("skipped") is not None or case.get("status") == "notrun":
            skipped.setdefault(skip_reason(output), []).append(name)
        elif case.find("failure") is not None or case.get("status") == "fail":
            failed.append((name, output))

    passed = total - len(failed) - sum(len(names) for names in skipped.values())
    for reason, names in skipped.items():
        print(f"Skipped {len(names)}: {reason}")
        for name in names:
            print(f"  {name}")
    for name, output in failed:
        print(f"FAILED {name}")
        lines = output.rstrip("\n").splitlines()
        if len(lines) > MAX_LINES:
            print(f"  ... ({len(lines) - MAX_LINES} earlier lines in the log)")
            lines = lines[-MAX_LINES:]
        for line in lines:
            print(f"  | {line}")
    skipped_count = sum(len(names) for names in skipped.values())
    print(f"Summary: {passed} passed, {len(failed)} failed, {skipped_count} skipped")


if __name__ == "__main__":
    main()
