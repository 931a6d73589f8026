#!/usr/bin/python3
"""What a blind user hears: the built program and Debian's screen reader Orca, in Spanish, in Xvfb on a
private session and accessibility bus. Orca speaks to a stand-in speech server (the SSIP protocol of
speech-dispatcher on a Unix socket) that records every phrase. Keys only: score a patient, hear each score
change, read the chart with its key and by flat review, open every window, print with no print service and
hear the message, then start a private print server with two queues and hear the printer drop-down say the
chosen queue and each change. Usage: orca_speech.py PATH-TO-VELANTRO"""
import html
import json
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time

import desktop

TIMEOUT = 30  # seconds for one phrase to be heard; generous for a busy machine
CUPSD = "/usr/sbin/cupsd"
PPD = "/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd"
QUEUES = ("Consulta", "Recepcion")  # the first is the server's default

phrases = []
languages = []  # every voice language Orca asked for
lock = threading.Lock()


def fail(message):
    with lock:
        heard = "\n  ".join(phrases[-45:])
    print("FAIL: %s\nlast phrases heard:\n  %s" % (message, heard), file=sys.stderr)
    sys.exit(1)


# --- the stand-in speech server: answers every SSIP command as speech-dispatcher would, keeps the texts ---

def spoken(data):
    text = html.unescape(re.sub(r"<[^>]*>", "", data))
    return re.sub(r"\s+", " ", text).strip()


def serve(conn):
    reader = conn.makefile("rb")
    queued = 0

    def reply(*lines):
        conn.sendall(b"".join(line.encode() + b"\r\n" for line in lines))

    while True:
        line = reader.readline()
        if not line:
            return
        command = line.decode("utf-8", "replace").rstrip("\r\n")
        word = command.upper()
        if word == "SPEAK":
            reply("230 OK RECEIVING DATA")
            data = []
            while True:
                part = reader.readline().decode("utf-8", "replace").rstrip("\r\n")
                if part == ".":
                    break
                data.append(part[1:] if part.startswith("..") else part)
            queued += 1
            with lock:
                phrases.append(spoken(" ".join(data)))
            reply("225-%d" % queued, "225 OK MESSAGE QUEUED")
        elif word.startswith(("CHAR", "KEY", "SOUND_ICON")):
            reply("225-0", "225 OK MESSAGE QUEUED")
        elif word.startswith("LIST OUTPUT_MODULES"):
            reply("250-recorder", "250 OK MODULE LIST SENT")
        elif word.startswith("LIST"):
            reply("249-es\tes\tnone", "249 OK VOICE LIST SENT")
        elif word.startswith("HISTORY GET CLIENT_ID"):
            reply("240-1", "240 OK CLIENT ID SENT")
        elif word.startswith("GET"):
            reply("251-0", "251 OK GET RETURNED")
        elif word.startswith("SET SELF LANGUAGE"):
            languages.append(command.split()[-1])
            reply("201 OK LANGUAGE SET")
        elif word.startswith("QUIT"):
            reply("231 HAPPY HACKING")
            return
        else:
            reply("200 OK")


def speech_server(path):
    server = socket.socket(socket.AF_UNIX)
    server.bind(path)
    server.listen(4)

    def accept():
        while True:
            conn, _ = server.accept()
            threading.Thread(target=serve, args=(conn,), daemon=True).start()

    threading.Thread(target=accept, daemon=True).start()


# --- hearing ---

mark = 0


def heard_since(pattern, since):
    with lock:
        return any(re.search(pattern, p) for p in phrases[since:])


def hear(what, *patterns):
    """Waits until every pattern has been heard, in order, since the last step."""
    global mark
    end = time.monotonic() + TIMEOUT
    position = mark
    for pattern in patterns:
        while True:
            with lock:
                hit = next((i for i in range(position, len(phrases)) if re.search(pattern, phrases[i])), None)
            if hit is not None:
                position = hit + 1
                break
            if time.monotonic() > end:
                fail("%s: never heard %r" % (what, pattern))
            time.sleep(0.2)
    with lock:
        mark = len(phrases)


# --- a private print server, as the C++ tests' CupsTestServer sets one up ---

def cups_unavailable():
    if os.geteuid() != 0:
        return "a private cupsd needs root"
    for path, package in ((CUPSD, "cups"), (PPD, "cups-filters")):
        if not os.path.exists(path):
            return "%s is missing (Debian package %s)" % (path, package)
    return None


def start_cups(root):
    """Starts cupsd on a socket in root with the two queues; returns the environment its clients need."""
    for sub in ("etc/ppd", "spool/tmp", "cache", "state", "log", "out"):
        os.makedirs(os.path.join(root, sub))
    # The server's filters run as another user and write the devices' files.
    os.chmod(root, 0o755)
    os.chmod(os.path.join(root, "out"), 0o777)
    with open(os.path.join(root, "etc/cupsd.conf"), "w") as conf:
        conf.write("Listen %s/cups.sock\nLogLevel warn\nBrowsing Off\nWebInterface No\nDefaultAuthType None\n"
                   "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                   "<Policy default>\n  <Limit All>\n    Order deny,allow\n    Allow all\n  </Limit>\n</Policy>\n"
                   % root)
    with open(os.path.join(root, "etc/cups-files.conf"), "w") as files:
        files.write("ServerRoot {0}/etc\nRequestRoot {0}/spool\nTempDir {0}/spool/tmp\nCacheDir {0}/cache\n"
                    "StateDir {0}/state\nErrorLog {0}/log/error_log\nAccessLog {0}/log/access_log\n"
                    "PageLog {0}/log/page_log\nPrintcap {0}/state/printcap\nFileDevice Yes\nSystemGroup root\n"
                    .format(root))
    env = {k: v for k, v in os.environ.items() if k not in ("LPDEST", "PRINTER")}
    env.update(CUPS_SERVER=os.path.join(root, "cups.sock"), HOME=root)
    daemon = desktop.start([CUPSD, "-f", "-c", root + "/etc/cupsd.conf", "-s", root + "/etc/cups-files.conf"],
                           env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def client(*args):
        return subprocess.run(list(args), env=env, capture_output=True, text=True, timeout=15)

    end = time.monotonic() + 15
    # lpstat -r exits with 0 either way; only its answer tells.
    while not client("lpstat", "-r").stdout.startswith("scheduler is running"):
        if daemon.poll() is not None or time.monotonic() > end:
            fail("the private cupsd did not answer")
        time.sleep(0.1)
    for queue in QUEUES:
        made = client("lpadmin", "-p", queue, "-E", "-v", "file:%s/out/%s" % (root, queue), "-P", PPD)
        if made.returncode != 0:
            fail("lpadmin could not add %s: %s" % (queue, made.stderr.strip()))
    if client("lpadmin", "-d", QUEUES[0]).returncode != 0:
        fail("lpadmin could not make %s the default" % QUEUES[0])


def main():
    program = sys.argv[1]
    home = tempfile.mkdtemp(prefix="velantro-orca-")
    # Short: the server's socket path must fit in 108 bytes.
    cups_root = tempfile.mkdtemp(prefix="vcups-", dir="/tmp")
    try:
        run(program, home, cups_root)
    finally:
        desktop.stop_all()
        shutil.rmtree(home, ignore_errors=True)
        shutil.rmtree(cups_root, ignore_errors=True)


def run(program, home, cups_root):
    env = dict(os.environ)
    for key in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "WAYLAND_DISPLAY", "SPEECHD_ADDRESS"):
        env.pop(key, None)
    for key in [k for k in env if k.startswith("LC_")]:
        del env[key]
    # Numbers apart from the other desktop tests'.
    desktop.start_display(env, fail, first=600)
    desktop.start_buses(env, fail)

    socket_path = os.path.join(home, "speech")
    speech_server(socket_path)
    # Orca's messages and the voice it asks for follow these.
    spanish = {"LANGUAGE": "es", "LANG": "es_ES.UTF-8"}
    orca_env = dict(env, HOME=home, XDG_CONFIG_HOME=home + "/config", XDG_DATA_HOME=home + "/data",
                    XDG_CACHE_HOME=home + "/cache", XDG_RUNTIME_DIR=home,
                    SPEECHD_ADDRESS="unix_socket:" + socket_path, **spanish)
    # Every voice in Spanish: the locale may be missing, and Orca would then ask for English voices.
    spanish_voice = {"family": {"name": "es", "lang": "es", "dialect": "", "variant": None}}
    voices = {kind: spanish_voice for kind in ("default", "uppercase", "hyperlink", "system")}
    os.makedirs(home + "/data/orca")
    with open(home + "/data/orca/user-settings.conf", "w") as settings:
        json.dump({"general": {"voices": voices}, "pronunciations": {}, "keybindings": {},
                   "profiles": {"default": {"profile": ["Predeterminado", "default"], "voices": voices}}},
                  settings)
    orca_log = open(os.path.join(home, "orca.log"), "w")
    # Orca runs once per user: it would end at once beside another, and --replace would end the other.
    if subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"], capture_output=True).returncode == 0:
        fail("another Orca runs as this user")
    orca = desktop.start(["/usr/bin/orca"], orca_env, stdout=orca_log, stderr=subprocess.STDOUT)
    hear("Orca starting", r"^Lector de pantalla activado")

    # No print service at first: the client library is pointed at the socket of a server started later.
    # Neither the environment nor the user's own settings choose a queue: the server's default is chosen.
    app_env = dict(env, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
                   CUPS_SERVER=os.path.join(cups_root, "cups.sock"), XDG_RUNTIME_DIR=home, HOME=home, **spanish)
    app_env.pop("LPDEST", None)
    app_env.pop("PRINTER", None)
    app_log = open(os.path.join(home, "velantro.log"), "w")
    velantro = desktop.start([program], app_env, stderr=app_log)
    wid = None
    end = time.monotonic() + 60
    while wid is None and time.monotonic() < end:
        if velantro.poll() is not None:
            fail("the program ended early with %d" % velantro.returncode)
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "Evaluaci"], env=env,
                               capture_output=True, text=True).stdout.split()
        wid = found[-1] if found else None
        time.sleep(0.3)
    if wid is None:
        fail("no main window")
    subprocess.call(["xdotool", "windowfocus", "--sync", wid], env=env)

    def keys(*names):
        subprocess.call(["xdotool", "key", "--delay", "150"] + list(names), env=env)

    def back_to_main():
        # There is no window manager to hand the focus back when a window closes.
        time.sleep(1)
        subprocess.call(["xdotool", "windowfocus", "--sync", wid], env=env)
        time.sleep(0.5)

    # The window by its title, then the first factor as a spin box with its value.
    hear("the window opening", r"Velantro - Evaluación del riesgo de caries", r"^Experiencia de caries vacío")
    # Flat review covers the whole window, not only the factor panel: the stand-in text is read.
    keys("KP_Add", "KP_Add")
    hear("flat review before scoring", r"^Salir Nuevo Sobre Ayuda Notas", r"\bAQUÍ\b", r"\baparecerá un Velantro\b",
         r"\ben las casillas de la derecha\b")
    time.sleep(1)
    # Every step says the new value, a blank as "vacío".
    for key, value in (("Up", "0"), ("Up", "1"), ("Down", "0"), ("Down", "vacío"), ("Up", "0"), ("Up", "1")):
        keys(key)
        hear("Experiencia de caries after %s" % key, r"^%s$" % value)
    captions = ["Enfermedades relacionadas", "Dieta, contenido", "Dieta, frecuencia", "Acúmulo de placa",
                "Estreptococos mutans"]
    for caption in captions:
        keys("Tab", "Tab")
        hear(caption, r"^%s vacío" % re.escape(caption))
        keys("Up", "Up")
        hear(caption + " scored", r"^0$", r"^1$")

    sectors = [r"Posibilidad actual de evitar nuevas lesiones \d+ %", r"Circunstancias \d+ %",
               r"Susceptibilidad \d+ %", r"Bacterias \d+ %", r"Dieta \d+ %"]
    # The chart key reads the result; the scores stay.
    keys("ctrl+r")
    hear("the chart key", r", ".join(sectors))
    # Flat review of the whole window, read to its end.
    keys("KP_Add", "KP_Add")
    # The sectors with their shares, then the legend.
    hear("flat review", r" ".join(sectors), r"\bPosibilidad actual de evitar nuevas lesiones$", r"^Dieta$",
         r"^Bacterias$", r"^Susceptibilidad$", r"^Circunstancias$")
    time.sleep(1)

    # Every window says its title when it opens; the notes fields their captions.
    # Role names are the toolkit's, in whatever language it was started: the test does not read them.
    for key, title in (("F1", r"^Ayuda\b"), ("shift+F1", r"^Sobre el Velantro\b"),
                       ("ctrl+i", r"^Interpretación preliminar y medidas propuestas\b")):
        keys(key)
        hear("the window of " + key, title)
        keys("Escape")
        back_to_main()
    keys("ctrl+t")
    hear("the notes", r"^Notas\b", r"^Nombre\b")
    for caption in ("Número de identificación", "Fecha", "Examinador", "Comentarios"):
        keys("Tab")
        hear("the notes field " + caption, r"^%s" % caption)
    keys("Escape")
    back_to_main()

    # Printing with no print service: an alert that says its message, not only its button.
    keys("ctrl+p")
    hear("the message", r"\bImprimir\b", r"^El servicio de impresión no está en marcha\.")
    keys("Return")
    # Then the print options, which can still save a PDF file.
    hear("the print options", r"^Imprimir\b")
    time.sleep(1)
    keys("Escape")
    back_to_main()

    # With a print service: the printer drop-down says the chosen queue when it gets the focus, and each
    # change. The dialog opens on "De acuerdo"; "Cancelar" and "Guardar PDF…" come before the drop-down.
    why = cups_unavailable()
    if why:
        print("not heard: the printer drop-down (%s)" % why)
    else:
        start_cups(cups_root)
        keys("ctrl+p")
        hear("the print options with two queues", r"^Imprimir\b", r"^De acuerdo\b")
        keys("Tab", "Tab")
        hear("the buttons before the drop-down", r"^Cancelar\b", r"^Guardar PDF")
        keys("Tab")
        hear("the printer drop-down", r"^Impresora: %s\b" % QUEUES[0])
        keys("Down")
        hear("the other queue chosen", r"^Impresora: %s\b" % QUEUES[1])
        keys("Escape")
        back_to_main()

    keys("ctrl+q")
    try:
        velantro.wait(30)
    except subprocess.TimeoutExpired:
        fail("Ctrl+Q did not end the program")
    orca.terminate()
    orca.wait(10)
    orca_log.close()
    with open(os.path.join(home, "orca.log")) as log:
        warnings = [line.strip() for line in log if "invalid signature" in line]
    if warnings:
        fail("%d malformed signals, first: %s" % (len(warnings), warnings[0]))
    if not languages or any(not language.startswith("es") for language in languages):
        fail("Orca asked for the voices %s" % sorted(set(languages)))
    print("heard %d phrases" % len(phrases))


if __name__ == "__main__":
    main()
