"""The "Sort with Orvella" entries of Dolphin, Nemo and Nautilus.

Each check is one ctest test: `file_manager_test.py CHECK SOURCE_DIR`. A
check whose tool is missing says which and ends with 77, which ctest counts
as skipped.

The hand-over checks make folders with awkward names, put a stand-in
`orvella` first on PATH that writes the arguments it got, each ended by a
NUL, into a pipe, start the entry as its file manager would, and compare
what arrived byte for byte.
"""

import importlib.util
import os
import shutil
import stat
import subprocess
import sys
import tempfile

SKIP = 77

sys.dont_write_bytecode = True  # the extension is loaded from the source tree

# Names a folder may have: each must reach orvella as it is on disk.
AWKWARD_NAMES = [
    b"two words",
    b"it's",
    b'say "hi"',
    b"$HOME and `id`",
    b"back\\slash",
    b"ends in a backslash\\",
    b"-leading dash",
    b"\xff\xfe not UTF-8",
    b"line\nfeed",
    b"tab\there",
    b"100% %F %f",
    b"#hash ;semicolon |bar &amp <less >more *star ?what (round) ~tilde",
    "Größe été".encode(),
]

STAND_IN = """#!/bin/sh
for argument in "$@"; do printf '%s\\0' "$argument"; done > "$ORVELLA_ARGUMENTS"
"""


def skip(reason):
    print("skipped:", reason)
    sys.exit(SKIP)


def glib():
    try:
        import gi  # noqa: F401
        from gi.repository import GLib
    except ImportError:
        skip("the GLib bindings for Python are missing (Debian: python3-gi)")
    return GLib


class Check:
    """What every check needs: the source folder and a temporary one."""

    def __init__(self, source):
        self.source = source
        self.data = os.path.join(source, "data", "filemanager")
        self.temp = tempfile.mkdtemp(prefix="orvella-fm-")
        self.failures = []

    def file(self, name):
        return os.path.join(self.data, name)

    def expect(self, condition, message):
        if not condition:
            self.failures.append(message)

    def expect_same_arguments(self, got, want):
        if got == want:
            return
        lines = [f"  #{i}: got {g!r}, want {w!r}" for i, (g, w) in enumerate(zip(got, want)) if g != w]
        if len(got) != len(want):
            lines.append(f"  {len(got)} arguments, want {len(want)}")
        self.failures.append("orvella's arguments differ:\n" + "\n".join(lines))

    def expect_equal(self, got, want, what):
        self.expect(got == want, f"{what}:\n  got  {got!r}\n  want {want!r}")

    def key_file(self, name):
        GLib = glib()
        keys = GLib.KeyFile()
        try:
            keys.load_from_file(self.file(name), GLib.KeyFileFlags.KEEP_TRANSLATIONS)
        except GLib.Error as error:
            self.failures.append(f"{name} is no key file: {error.message}")
            return None
        return keys

    def value(self, keys, group, key, language=None):
        """A key's value, translated when a language is given; None when the
        file does not hold it (a translation too: no fallback)."""
        name = f"{key}[{language}]" if language else key
        if name not in keys.get_keys(group)[0]:
            self.failures.append(f"{name} is missing in [{group}]")
            return None
        return keys.get_locale_string(group, key, language) if language else keys.get_string(group, key)

    # The hand-over: folders, the stand-in, and what it received.

    def folders(self):
        root = os.path.join(os.fsencode(self.temp), b"folders")
        os.mkdir(root)
        paths = []
        for name in AWKWARD_NAMES:
            path = os.path.join(root, name)
            os.mkdir(path)
            paths.append(path)
        return paths

    def stand_in(self):
        """PATH with the stand-in first, and the pipe it writes into."""
        bin_dir = os.path.join(self.temp, "bin")
        os.mkdir(bin_dir)
        program = os.path.join(bin_dir, "orvella")
        with open(program, "w") as out:
            out.write(STAND_IN)
        os.chmod(program, 0o755)
        pipe = os.path.join(self.temp, "arguments")
        os.mkfifo(pipe)
        os.environ["ORVELLA_ARGUMENTS"] = pipe
        os.environ["PATH"] = bin_dir + os.pathsep + "/usr/bin:/bin"
        return pipe

    @staticmethod
    def received(pipe):
        # Opening waits for the stand-in to open its end; reading ends when it
        # closes it.
        with open(pipe, "rb") as arguments:
            data = arguments.read()
        return data.split(b"\0")[:-1]

    def finish(self):
        shutil.rmtree(self.temp, ignore_errors=True)
        for failure in self.failures:
            print("FAILED:", failure)
        return 1 if self.failures else 0


# The desktop entry's Exec key, read as the desktop entry format has it: arguments
# parted by blanks, a quoted argument in double quotes with \" \` \$ \\
# escaped, reserved characters only inside quotes, field codes only outside.
RESERVED = set(" \t\n\"'\\><~|&;$*?#()`")


def split_exec(value):
    words, i = [], 0
    while i < len(value):
        if value[i] == " ":
            i += 1
            continue
        if value[i] == '"':
            word, i = "", i + 1
            while True:
                if i >= len(value):
                    raise ValueError("a quote is not closed")
                c = value[i]
                if c == '"':
                    i += 1
                    break
                if c == "\\":
                    if i + 1 < len(value) and value[i + 1] in '"`$\\':
                        word += value[i + 1]
                        i += 2
                        continue
                    raise ValueError("a backslash escapes nothing")
                if c in "`$":
                    raise ValueError(f"{c!r} is not escaped inside quotes")
                if c == "%":
                    raise ValueError("a field code inside quotes")
                word += c
                i += 1
            if i < len(value) and value[i] != " ":
                raise ValueError("a quoted argument is not whole")
            words.append(("quoted", word))
        else:
            end = value.find(" ", i)
            end = len(value) if end < 0 else end
            word = value[i:end]
            if RESERVED & set(word):
                raise ValueError(f"{word!r} holds a reserved character unquoted")
            words.append(("plain", word))
            i = end
    return words


def expand_exec(value, paths):
    """The program's arguments for local files `paths` (bytes)."""
    argv = []
    for kind, word in split_exec(value):
        if kind == "plain" and word == "%F":
            argv += paths  # one argument a file
            continue
        if kind == "plain" and "%" in word:
            rest = word.replace("%%", "")
            if "%" in rest:
                raise ValueError(f"{word!r} holds a field code other than %F")
            word = word.replace("%%", "%")
        argv.append(word.encode())
    return argv


def nemo_command(exec_value, paths):
    """Nemo's command for the selection with Quote=double: each path in
    double quotes with its backslashes and double quotes escaped, the paths
    parted by blanks put where %F stands, and the line split into arguments
    by GLib's shell-like parser (no shell runs)."""
    GLib = glib()
    quoted = []
    for path in paths:
        text = os.fsdecode(path).replace("\\", "\\\\").replace('"', '\\"')
        quoted.append('"' + text + '"')
    command = exec_value.replace("%F", " ".join(quoted), 1)
    _, argv = GLib.shell_parse_argv(command)
    return [os.fsencode(word) for word in argv]


def check_service_menu_validates(check):
    if not shutil.which("desktop-file-validate"):
        skip("desktop-file-validate is missing (Debian: desktop-file-utils)")
    result = subprocess.run(["desktop-file-validate", check.file("orvella-sort.desktop")],
                            capture_output=True, text=True)
    # The validator knows application entries; a service menu's MimeType and
    # Actions are what make it one, so only those two reports are expected.
    expected = ('key "MimeType" is present in group "Desktop Entry", but the type is "Service"',
                'key "Actions" is present in group "Desktop Entry", but the type is "Service"')
    for line in (result.stdout + result.stderr).splitlines():
        check.expect(any(part in line for part in expected), f"desktop-file-validate: {line}")
    keys = check.key_file("orvella-sort.desktop")
    if keys is None:
        return
    entry, action = "Desktop Entry", "Desktop Action sortWithOrvella"
    check.expect_equal(keys.get_string(entry, "Type"), "Service", "Type")
    check.expect_equal(keys.get_string_list(entry, "X-KDE-ServiceTypes"), ["KonqPopupMenu/Plugin"],
                       "X-KDE-ServiceTypes")
    check.expect_equal(keys.get_string_list(entry, "MimeType"), ["inode/directory"], "MimeType")
    check.expect_equal(keys.get_string_list(entry, "Actions"), ["sortWithOrvella"], "Actions")
    check.expect_equal(keys.get_string(action, "Icon"), "io.github.orvella.Orvella", "Icon")
    for language, name in ((None, "Sort with Orvella"), ("de", "Mit Orvella sortieren"),
                           ("fr", "Classer avec Orvella")):
        check.expect_equal(check.value(keys, action, "Name", language), name, f"Name in {language}")
    # The program by name, its option, one argument a folder; no shell.
    check.expect_equal(split_exec(keys.get_string(action, "Exec")),
                       [("plain", "orvella"), ("plain", "--add"), ("plain", "%F")], "Exec")


def check_nemo_action_keys(check):
    keys = check.key_file("orvella-sort.nemo_action")
    if keys is None:
        return
    group = "Nemo Action"
    check.expect_equal(keys.get_groups()[0], [group], "groups")
    for key in ("Name", "Comment", "Exec", "Icon-Name", "Selection", "Extensions"):
        check.value(keys, group, key)
    for language, name in (("de", "Mit Orvella sortieren"), ("fr", "Classer avec Orvella")):
        check.expect_equal(check.value(keys, group, "Name", language), name, f"Name in {language}")
        check.value(keys, group, "Comment", language)
    check.expect_equal(keys.get_string(group, "Exec"), "orvella --add %F", "Exec")
    check.expect_equal(keys.get_string(group, "Icon-Name"), "io.github.orvella.Orvella", "Icon-Name")
    check.expect(keys.get_string(group, "Selection").lower() in ("notnone", "any"), "Selection")
    check.expect_equal(keys.get_string_list(group, "Extensions"), ["dir"], "Extensions")
    check.expect_equal(keys.get_string(group, "Quote"), "double", "Quote")


def check_extension_compiles(check):
    result = subprocess.run([sys.executable, "-m", "py_compile", check.file("orvella_sort.py")],
                            capture_output=True, text=True,
                            env=dict(os.environ, PYTHONPYCACHEPREFIX=check.temp))
    check.expect(result.returncode == 0, f"py_compile: {result.stderr}")


def check_install(check):
    cmake = os.environ.get("CMAKE_COMMAND") or shutil.which("cmake")
    if not cmake:
        skip("cmake is missing")
    project = os.path.join(check.temp, "project")
    os.mkdir(project)
    with open(os.path.join(project, "CMakeLists.txt"), "w") as out:
        out.write("cmake_minimum_required(VERSION 3.25)\nproject(filemanager_install NONE)\n"
                  f'add_subdirectory("{check.data}" filemanager)\n')
    build, root = os.path.join(check.temp, "build"), os.path.join(check.temp, "root")
    for command in ([cmake, "-S", project, "-B", build, "-DCMAKE_INSTALL_PREFIX=/usr"],
                    [cmake, "--install", build]):
        result = subprocess.run(command, capture_output=True, text=True,
                                env=dict(os.environ, DESTDIR=root))
        if result.returncode != 0:
            check.failures.append(f"{' '.join(command)}: {result.stdout}{result.stderr}")
            return
    for name, folder, executable in (
            ("orvella-sort.desktop", "usr/share/kio/servicemenus", True),
            ("orvella-sort.nemo_action", "usr/share/nemo/actions", False),
            ("orvella_sort.py", "usr/share/nautilus-python/extensions", False)):
        installed = os.path.join(root, folder, name)
        if not os.path.isfile(installed):
            check.failures.append(f"{name} is not in {folder}")
            continue
        with open(installed, "rb") as a, open(check.file(name), "rb") as b:
            check.expect(a.read() == b.read(), f"{name} was changed on its way")
        mode = stat.S_IMODE(os.stat(installed).st_mode)
        check.expect(bool(mode & 0o111) == executable and mode & 0o444 == 0o444,
                     f"{name} has mode {mode:o}")


def hand_over(check, file, group, command):
    """Starts the command line the file manager makes of `file`'s Exec for
    the test folders, and compares what the stand-in orvella received."""
    keys = check.key_file(file)
    if keys is None:
        return None
    paths = check.folders()
    pipe = check.stand_in()
    argv = command(keys, keys.get_string(group, "Exec"), paths)
    # The program is run from PATH, without a shell.
    program = subprocess.Popen(argv, stdin=subprocess.DEVNULL)
    check.expect_same_arguments(check.received(pipe), [b"--add", *paths])
    program.wait()
    return keys


def check_dolphin_hand_over(check):
    hand_over(check, "orvella-sort.desktop", "Desktop Action sortWithOrvella",
              lambda keys, exec_line, paths: expand_exec(exec_line, paths))


def check_nemo_hand_over(check):
    def command(keys, exec_line, paths):
        check.expect_equal(keys.get_string("Nemo Action", "Quote"), "double", "Quote")
        return nemo_command(exec_line, paths)
    hand_over(check, "orvella-sort.nemo_action", "Nemo Action", command)


def load_extension(check):
    glib()
    import gi
    try:
        gi.require_version("Nautilus", "4.0")
        from gi.repository import Nautilus  # noqa: F401
    except (ValueError, ImportError):
        skip("Nautilus' bindings are missing (Debian: gir1.2-nautilus-4.0)")
    found = importlib.util.spec_from_file_location("orvella_sort", check.file("orvella_sort.py"))
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


class FakeFile:
    """What the extension asks of Nautilus' file objects."""

    def __init__(self, path=None, folder=True, uri=None):
        from gi.repository import Gio
        self.location = Gio.File.new_for_uri(uri) if uri else Gio.File.new_for_path(path)
        self.folder = folder

    def is_directory(self):
        return self.folder

    def get_location(self):
        return self.location


def check_nautilus_hand_over(check):
    module = load_extension(check)
    from gi.repository import GLib
    paths = check.folders()
    pipe = check.stand_in()
    items = module.OrvellaSortMenu().get_file_items([FakeFile(path) for path in paths])
    check.expect_equal(len(items), 1, "menu items")
    if not items:
        return
    items[0].activate()
    check.expect_same_arguments(check.received(pipe), [b"--add", *paths])
    # The file manager's main loop reaps the program once it has ended.
    while module._running:
        GLib.MainContext.default().iteration(True)


def check_nautilus_menu(check):
    module = load_extension(check)
    folder = os.path.join(check.temp, "folder")
    os.mkdir(folder)
    plain = os.path.join(check.temp, "file.txt")
    open(plain, "w").close()
    selections = [
        ("one folder", [FakeFile(folder)], True),
        ("two folders", [FakeFile(folder), FakeFile(check.temp)], True),
        ("a folder and a file", [FakeFile(folder), FakeFile(plain, folder=False)], False),
        ("a remote folder", [FakeFile(uri="sftp://example.invalid/photos")], False),
        ("nothing", [], False),
    ]
    for what, files, offered in selections:
        items = module.OrvellaSortMenu().get_file_items(files)
        check.expect_equal(len(items), 1 if offered else 0, f"items for {what}")
        # Nautilus before 43 passes its window first.
        items = module.OrvellaSortMenu().get_file_items(None, files)
        check.expect_equal(len(items), 1 if offered else 0, f"items for {what} (window first)")
    keys = check.key_file("orvella-sort.desktop")
    if keys is None:
        return
    # The same words as the other file managers' entries.
    label = {language or "": check.value(keys, "Desktop Action sortWithOrvella", "Name", language)
             for language in (None, "de", "fr")}
    languages = [
        ({}, ""),
        ({"LANG": "de_DE.UTF-8"}, "de"),
        ({"LANG": "fr_CA.UTF-8"}, "fr"),
        ({"LANG": "it_IT.UTF-8"}, ""),
        ({"LANGUAGE": "fr:de", "LANG": "de_DE.UTF-8"}, "fr"),
        ({"LANGUAGE": "it:de", "LANG": "en_US.UTF-8"}, "de"),
        ({"LC_MESSAGES": "de_AT.UTF-8", "LANG": "fr_FR.UTF-8"}, "de"),
        ({"LC_ALL": "C", "LANG": "de_DE.UTF-8"}, ""),
        ({"LC_ALL": "fr_FR@euro"}, "fr"),
    ]
    for settings, language in languages:
        for variable in ("LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"):
            os.environ.pop(variable, None)
        os.environ.update(settings)
        items = module.OrvellaSortMenu().get_file_items([FakeFile(folder)])
        check.expect_equal(items[0].props.label, label[language], f"label under {settings}")


CHECKS = {
    "service_menu": check_service_menu_validates,
    "nemo_action": check_nemo_action_keys,
    "extension_compiles": check_extension_compiles,
    "install": check_install,
    "dolphin_hand_over": check_dolphin_hand_over,
    "nemo_hand_over": check_nemo_hand_over,
    "nautilus_hand_over": check_nautilus_hand_over,
    "nautilus_menu": check_nautilus_menu,
}


def main():
    name, source = sys.argv[1], sys.argv[2]
    check = Check(source)
    try:
        CHECKS[name](check)
    except SystemExit:
        shutil.rmtree(check.temp, ignore_errors=True)
        raise
    return check.finish()


if __name__ == "__main__":
    sys.exit(main())
