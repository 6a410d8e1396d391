# "Sort with Orvella" in the menu of one or more selected folders in
# Nautilus (nautilus-python). The folders go to `orvella --add`, which hands
# them to the running window's source list or opens a window with them.
#
# Paths travel as bytes from the file's location to the program's argument
# list: no shell, no text conversion, so a name that is not UTF-8 or holds
# a line break arrives as it is on disk.

import os
import subprocess

import gi

try:
    gi.require_version("Nautilus", "4.0")
except ValueError:
    pass  # an older Nautilus loaded its own version first; both work below
from gi.repository import GLib, GObject, Nautilus

_LABELS = {
    "en": ("Sort with Orvella", "Add the selected folders to Orvella's source list"),
    "de": ("Mit Orvella sortieren", "Die gewählten Ordner zu Orvellas Quellliste hinzufügen"),
    "fr": ("Classer avec Orvella", "Ajouter les dossiers choisis à la liste de sources d'Orvella"),
}

# Started programs until they end: each is reaped by the main loop, so none
# stays behind as a zombie of the file manager.
_running = {}


def _language():
    """The first of the desktop's languages this menu speaks, else English."""
    wanted = []
    for variable in ("LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"):
        value = os.environ.get(variable, "")
        if value:
            wanted += value.split(":") if variable == "LANGUAGE" else [value]
            if variable != "LANGUAGE":
                break
    for name in wanted:
        code = name.split(".")[0].split("@")[0].split("_")[0].lower()
        if code in _LABELS:
            return code
    return "en"


def _local_folder(file):
    """The folder's path as bytes, or None for anything else."""
    if not file.is_directory():
        return None
    path = file.get_location().get_path()
    if path is None:
        return None  # no local path (a remote place without a mount point)
    # The bindings give file names as text decoded with "surrogateescape";
    # fsencode gives back the very bytes.
    return os.fsencode(path)


def _ended(pid, status):
    process = _running.pop(pid, None)
    if process is not None:
        process.returncode = os.waitstatus_to_exitcode(status)


def _sort(_item, paths):
    try:
        process = subprocess.Popen(
            [b"orvella", b"--add", *paths],
            stdin=subprocess.DEVNULL,
            cwd="/",
            start_new_session=True,
        )
    except OSError as error:
        print("orvella could not be started:", error)
        return
    # Nautilus does not wait for it; its main loop reaps it when it ends.
    _running[process.pid] = process
    GLib.child_watch_add(GLib.PRIORITY_DEFAULT, process.pid, _ended)


class OrvellaSortMenu(GObject.GObject, Nautilus.MenuProvider):
    # Nautilus 43 calls get_file_items(files); earlier versions pass the
    # window first.
    def get_file_items(self, *arguments):
        files = arguments[-1]
        paths = [_local_folder(file) for file in files]
        if not paths or None in paths:
            return []
        label, tip = _LABELS[_language()]
        item = Nautilus.MenuItem(name="OrvellaSortMenu::Sort", label=label, tip=tip,
                                 icon="io.github.orvella.Orvella")
        item.connect("activate", _sort, paths)
        return [item]
