"""Rules of the shell scripts under scripts/, against stand-ins for the programs
they run: the Wine prefix keeps its settings only once the written registry holds
each in its own key, and the build scripts build with CMake's parallel level when
one is set. Needs neither Wine nor CMake."""
import json
import os
import shutil
import subprocess
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

# Keys of the settings that scripts/wine-env.sh gives a new prefix (relative to
# HKEY_CURRENT_USER).
EXPLORER = r"Software\Wine\Explorer"
DESKTOPS = r"Software\Wine\Explorer\Desktops"

# The stand-in for `wine`, `wineboot` and `wineserver` (one script, by its name).
# Each call is logged in the file "calls". It keeps a registry of its own and writes it out
# as user.reg in Wine's form, as Wine's server does when it stops. The plan
# (JSON) says what the boot leaves there ({"boot": {KEY: [VALUE LINE, ...]}}) and
# what goes wrong in each `wine regedit /S Z:\...\FILE.reg` in order
# ({"imports": [FAULT, ...]}), which takes the REGEDIT4 file's values:
#   {}                      every value where the file puts it
#   {"none": true}          nothing: the import never ran
#   {"drop": NAME}          every value but the one named (e.g. '"Desktop"')
#   {"move": [NAME, KEY]}   that value into KEY instead of its own
#   {"lower": true}         key names in lower case, as a key made earlier in
#                           another case keeps it
STAND_IN = r'''#!/usr/bin/env python3
import json, os, sys
here = os.environ["STAND_IN_DIR"]
name = os.path.basename(sys.argv[0])
with open(os.path.join(here, "calls"), "a") as f:
    f.write(" ".join([name] + sys.argv[1:]) + "\n")
plan = json.load(open(os.path.join(here, "plan.json")))
state = os.path.join(here, "registry.json")
registry = json.load(open(state)) if os.path.exists(state) else {}

def write_out():
    json.dump(registry, open(state, "w"))
    with open(os.path.join(os.environ["WINEPREFIX"], "user.reg"), "w") as f:
        f.write("WINE REGISTRY Version 2\n;; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n\n#arch=win64\n")
        for k in sorted(registry, key=str.lower):
            f.write("\n[%s] 1700000000\n#time=1d9e0a6b2c4f000\n" % k.replace("\\", "\\\\"))
            f.write("".join(l + "\n" for l in registry[k]))

if name == "wineboot":
    registry = plan.get("boot", {})
    write_out()
if name != "wine" or sys.argv[1:2] != ["regedit"]:
    sys.exit(0)
imports = [l for l in open(os.path.join(here, "calls")) if l.startswith("wine regedit ")]
faults = plan.get("imports", [])
fault = faults[len(imports) - 1] if len(imports) <= len(faults) else {}
if fault.get("none"):
    sys.exit(0)
key = None
for line in open(sys.argv[-1][2:].replace("\\", "/")).read().splitlines():
    if line.startswith("[HKEY_CURRENT_USER\\"):
        key = line[len("[HKEY_CURRENT_USER\\"):-1]
        continue
    if key is None or "=" not in line:
        continue
    value = line.split("=", 1)[0]
    where = key
    if fault.get("drop") == value:
        continue
    if fault.get("move", [None])[0] == value:
        where = fault["move"][1]
    if fault.get("lower"):
        where = where.lower()
    registry[where] = [l for l in registry.get(where, []) if l.split("=", 1)[0] != value] + [line]
write_out()
'''


class PrefixSettings(unittest.TestCase):
    """vq_prefix_init confirms each setting in the key it belongs to, and imports
    the settings again, at most twice more, while one is missing."""

    def init_prefix(self, plan):
        """Runs vq_prefix_init on a new prefix as the plan says; returns (exit
        code, the number of imports, what it said on stderr)."""
        work = tempfile.mkdtemp(prefix="vq-wine-env-")
        self.addCleanup(shutil.rmtree, work, ignore_errors=True)
        bin_dir = os.path.join(work, "bin")
        os.makedirs(bin_dir)
        for name in ("wine", "wineboot", "wineserver"):
            path = os.path.join(bin_dir, name)
            with open(path, "w") as f:
                f.write(STAND_IN)
            os.chmod(path, 0o755)
        with open(os.path.join(work, "plan.json"), "w") as f:
            json.dump(plan, f)
        env = dict(os.environ, STAND_IN_DIR=work, PATH=bin_dir + os.pathsep + os.environ["PATH"])
        env.pop("WINEPREFIX", None)
        script = '. "%s/scripts/wine-env.sh" && vq_prefix_init "$1"' % ROOT
        p = subprocess.run(["bash", "-c", script, "bash", os.path.join(work, "prefix")], env=env,
                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, timeout=60)
        with open(os.path.join(work, "calls")) as f:
            imports = sum(1 for line in f if line.startswith("wine regedit "))
        return p.returncode, imports, p.stderr

    def test_a_setting_counts_only_in_its_own_key(self):
        another_desktop = {EXPLORER: ['"Desktop"="Outra"']}
        cases = [
            # (what the boot left, what each import does, imports, taken)
            ("all in their keys", {}, [{}], 1, True),
            ("key names in another case", {}, [{"lower": True}], 1, True),
            ("no import ran", {}, [{"none": True}], 2, True),
            ("no import ran twice", {}, [{"none": True}, {"none": True}], 3, True),
            ("the desktop switch missing", {}, [{"drop": '"Desktop"'}], 2, True),
            ("the crash dialog switch missing", {}, [{"drop": '"ShowCrashDialog"'}], 2, True),
            ("the size missing", {}, [{"drop": '"Default"'}], 2, True),
            ("the desktop switch in the key below its own", {}, [{"move": ['"Desktop"', DESKTOPS]}], 2, True),
            ("the desktop switch in the key below its own, which holds another", another_desktop,
             [{"move": ['"Desktop"', DESKTOPS]}], 2, True),
            ("another desktop switch stays", another_desktop, [{"drop": '"Desktop"'}], 2, True),
            ("the size in the key above its own", {}, [{"move": ['"Default"', EXPLORER]}], 2, True),
            ("the crash dialog switch in another key", {}, [{"move": ['"ShowCrashDialog"', EXPLORER]}], 2, True),
            ("the desktop switch never taken", {}, [{"drop": '"Desktop"'}] * 3, 3, False),
            ("the size never in its key", {}, [{"move": ['"Default"', EXPLORER]}] * 3, 3, False),
        ]
        for name, boot, faults, imports, taken in cases:
            with self.subTest(name):
                rc, made, said = self.init_prefix({"boot": boot, "imports": faults})
                self.assertEqual(made, imports, said)
                self.assertEqual(rc == 0, taken, said)
                if imports > 1:
                    self.assertIn("importing them again", said)
                if not taken:
                    self.assertIn("did not take its settings", said)


# The stand-in for `cmake`: logs its arguments, one call a line, and succeeds.
CMAKE = '''#!/bin/sh
echo "$*" >> "$STAND_IN_DIR/cmake-calls"
'''


class BuildParallelLevel(unittest.TestCase):
    """The build scripts pass CMake the parallel level CMAKE_BUILD_PARALLEL_LEVEL
    sets, and the number of processors without it."""

    def build_jobs(self, script, args, level):
        """The parallel level of each `cmake --build` the script ran."""
        work = tempfile.mkdtemp(prefix="vq-build-")
        self.addCleanup(shutil.rmtree, work, ignore_errors=True)
        # A copy of the script in a checkout of its own: it builds in the folder
        # above its own, and the fuzz script clears a folder there.
        os.makedirs(os.path.join(work, "scripts"))
        shutil.copy(os.path.join(ROOT, "scripts", script), os.path.join(work, "scripts"))
        bin_dir = os.path.join(work, "bin")
        os.makedirs(bin_dir)
        with open(os.path.join(bin_dir, "cmake"), "w") as f:
            f.write(CMAKE)
        os.chmod(os.path.join(bin_dir, "cmake"), 0o755)
        env = dict(os.environ, STAND_IN_DIR=work, PATH=bin_dir + os.pathsep + os.environ["PATH"])
        env.pop("CMAKE_BUILD_PARALLEL_LEVEL", None)
        if level is not None:
            env["CMAKE_BUILD_PARALLEL_LEVEL"] = level
        # What runs after the build (the fuzz run) may fail here: only the build counts.
        subprocess.run(["bash", os.path.join(work, "scripts", script)] + args, env=env, cwd=work,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
        jobs = []
        with open(os.path.join(work, "cmake-calls")) as f:
            for line in f:
                words = line.split()
                if words[:1] != ["--build"]:
                    continue
                # Without -j, CMake takes the variable's level itself.
                given = [words[i + 1] for i, w in enumerate(words[:-1]) if w in ("-j", "--parallel")]
                jobs.append(given[-1] if given else env.get("CMAKE_BUILD_PARALLEL_LEVEL", "the tool's default"))
        return jobs

    def test_the_variable_sets_the_parallel_level(self):
        processors = subprocess.run(["nproc"], stdout=subprocess.PIPE, text=True, check=True).stdout.strip()
        for script, args, builds in [("build.sh", ["native", "windows"], 2),
                                     ("build-windows.sh", ["vq_test_tools"], 1),
                                     ("fuzz-gif.sh", [], 1)]:
            for level, expected in [("3", "3"), (None, processors)]:
                with self.subTest(script=script, level=level):
                    self.assertEqual(self.build_jobs(script, args, level), [expected] * builds)


if __name__ == "__main__":
    unittest.main()
