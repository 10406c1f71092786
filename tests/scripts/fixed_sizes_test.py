#!/usr/bin/env python3
"""The inventory of fixed sizes judges stores into numbers of 16 bits or
fewer: a store whose value keeps its kind is settled by itself ("same"); one
whose value may be wider, of the other sign, or a literal past the width is
listed until a rule settles it. Runs the script over a small tree of its own.

usage: fixed_sizes_test.py PATH-OF-scripts/fixed-sizes"""
import os
import subprocess
import sys
import tempfile

HEADER = """\
#include <cstdint>
struct Held {
    int16_t sHeld;
    uint16_t usHeld;
    int16_t sTwice;
};
int16_t narrowResult(int);
int32_t wideResult(int);
int16_t twoKinds(int);
"""

# the public header declares sTwice and twoKinds wide as well: a name of two
# widths has no kind
PUBLIC = """\
struct Public {
    long sTwice;
};
long twoKinds(long);
"""

# (line, its class and settlement); worked from the declarations above
CASES = [
    ("    int16_t a = h.sHeld;", "assign", "same"),             # int16 from int16
    ("    int16_t b = wide;", "assign", None),                   # int32 into int16
    ("    uint16_t c = h.sHeld;", "assign", None),               # int16 into uint16: the sign
    ("    int16_t d = narrowResult(1);", "assign", "same"),      # a function of int16
    ("    int16_t e = wideResult(1);", "assign", None),          # a function of int32
    ("    int16_t f = narrowResult(1) + 1;", "assign", None),    # the sum is an int
    ("    int16_t n = twoKinds(1);", "assign", None),            # which twoKinds is called is not told
    ("    int16_t g = flag ? h.sHeld : 0;", "assign", "same"),   # a choice of int16 and a fitting literal
    ("    int16_t i = flag ? h.sHeld : wide;", "assign", None),  # one branch int32
    ("    int16_t j = flag ? h.sHeld : 40000;", "assign", None), # a literal past int16
    ("    h.sHeld = h.usHeld;", "assign", None),                 # uint16 into int16: the sign
    ("    h.sHeld = h.sTwice;", "assign", None),                 # sTwice is long in the public header
    ("    h.sHeld = wide2 = 0;", "assign", None),                # a chain through an int32
    ("    h.usHeld = *pHeld;", "assign", "same"),                # through a pointer to uint16
    ("    ++h.sHeld;", "counter", None),                         # a counter is always listed
    ("    h.usHeld += 2;", "counter", "bound"),                  # settled by the rule below
]

# casts into 32 bits (the narrowing class; no compiler run: an empty build)
CASTS = [
    ("    wide = static_cast<int32_t>(h.sHeld);", "widens"),     # int16 into int32
    ("    wide = static_cast<int32_t>(h.usHeld);", "widens"),    # uint16 into int32
    ("    wide2 = static_cast<uint32_t>(h.sHeld);", None),      # int16 into uint32: a negative wraps
    ("    wide = static_cast<int32_t>(big);", None),             # int64 into int32
    ("    wide = static_cast<int32_t>(h.sHeld + big);", None),   # a sum of an int64
    ("    at = static_cast<size_t>(std::countr_zero(mask));", "bound"),        # a count of bits: 0 to 64
    ("    at = static_cast<size_t>(std::countr_zero(mask) + big);", None),     # the count and more
    ("    wide2 = static_cast<uint32_t>(static_cast<unsigned char>(ch));", "widens"),  # a byte taken unsigned
    ("    wide2 = static_cast<uint32_t>(ch);", None),                           # a char may be negative
    ("    ok = big < 0 || static_cast<size_t>(big) >= at;", "bound"),          # tested before, on the right of ||
    ("    ok = big >= 0 && static_cast<size_t>(big) < at;", "bound"),          # tested before, on the right of &&
    ("    at = big > 0 ? static_cast<size_t>(big) : 0;", "bound"),             # in the branch of a positive test
    ("    at = big > 0 ? 0 : static_cast<size_t>(big);", None),                # in the other branch
    ("    at = big < 0 ? 0 : static_cast<size_t>(big);", "bound"),             # the branch of "not negative"
    ("    at = big < 0 ? static_cast<size_t>(big) : 0;", None),                # the negative branch
    ("    ok = big < 0 && static_cast<size_t>(big) > at;", None),              # tested negative
    ("    ok = (big < 0 || ok) && static_cast<size_t>(big) > at;", None),      # the test's group closed before
    ("    ok = (big < 0 || static_cast<size_t>(big) > at) && ok;", "bound"),   # within the test's group
    ("    ok = wide < 0 || static_cast<uint32_t>(big) > at;", None),           # another number tested
    ("    ok = big < 0 || static_cast<uint32_t>(big) > at;", None),            # into 32 bits: may still cut
]

RULES = "counter\tsrc/m/cases.cpp\th\\.usHeld \\+= 2\tbound\ta test rule\n"


def main():
    script = sys.argv[1]
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, "src", "m"))
        os.makedirs(os.path.join(root, "include", "p"))
        os.makedirs(os.path.join(root, "scripts"))
        with open(os.path.join(root, "scripts", "fixed-sizes.rules"), "w") as f:
            f.write(RULES)
        with open(os.path.join(root, "src", "m", "held.h"), "w") as f:
            f.write(HEADER)
        with open(os.path.join(root, "include", "p", "public.h"), "w") as f:
            f.write(PUBLIC)
        body = ["#include \"m/held.h\"",
                "void cases(Held& h, bool flag, const uint16_t* pHeld)",
                "{",
                "    int32_t wide = 0, wide2 = 0;"]
        first = len(body) + 1
        body += [c[0] for c in CASES]
        body += ["    int64_t big = 0;", "    size_t at = 0;", "    uint32_t mask = 1;", "    char ch = 'a';",
                 "    bool ok = false;"]
        casts = len(body) + 1
        body += [c[0] for c in CASTS]
        body += ["}"]
        with open(os.path.join(root, "src", "m", "cases.cpp"), "w") as f:
            f.write("\n".join(body) + "\n")
        env = dict(os.environ, FIXED_SIZES_ROOT=root)
        r = subprocess.run([sys.executable, script, "--list"], capture_output=True, text=True, env=env)
        with open(os.path.join(root, "compile_commands.json"), "w") as f:
            f.write("[]")
        rn = subprocess.run([sys.executable, script, "--list", "--narrowing", root], capture_output=True, text=True,
                            env=env)
        # a plain --list holds the same casts without a compiler run
        rc = r
    found = {}
    for line in r.stdout.splitlines():
        place, cls, settlement = line.split("\t")[:3]
        if place.startswith("src/m/cases.cpp:"):
            found[int(place.split(":")[1])] = (cls, settlement)
    failures = []
    for n, (text, cls, want) in enumerate(CASES):
        got = found.get(first + n)
        expected = (cls, want or "UNSETTLED")
        if got != expected:
            failures.append(f"{text.strip()}: {got}, expected {expected}")
    narrowing = {}
    for line in rn.stdout.splitlines():
        place, cls, settlement = line.split("\t")[:3]
        if place.startswith("src/m/cases.cpp:") and cls == "narrowing":
            narrowing[int(place.split(":")[1])] = settlement
    alone = {}
    for line in rc.stdout.splitlines():
        place, cls, settlement = line.split("\t")[:3]
        if place.startswith("src/m/cases.cpp:") and cls == "narrowing":
            alone[int(place.split(":")[1])] = settlement
    for n, (text, want) in enumerate(CASTS):
        got = narrowing.get(casts + n)
        if got != (want or "UNSETTLED"):
            failures.append(f"{text.strip()}: {got}, expected {want or 'UNSETTLED'}")
        if alone.get(casts + n) != (want or "UNSETTLED"):
            failures.append(f"{text.strip()} (without the compiler): {alone.get(casts + n)}, expected {want or 'UNSETTLED'}")
    unsettled = sum(1 for c in CASES if c[2] is None) + sum(1 for c in CASTS if c[1] is None)
    if f"{unsettled} of " not in r.stderr:
        failures.append(f"the count of unsettled places: {r.stderr.strip()!r}, expected {unsettled}")
    if r.returncode != 1:
        failures.append(f"exit status {r.returncode} with places unsettled, expected 1")
    for f in failures:
        print(f)
    print(f"{len(CASES) + len(CASTS) - len(failures)} of {len(CASES) + len(CASTS)} cases as expected")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
