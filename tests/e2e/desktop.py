"""A desktop of the test's own for the end-to-end scripts: an X server (Xvfb) on a display number no one
else uses, and a private session bus with the accessibility bus on it, so nothing of the host's desktop is
read. Every process `start` starts is ended by `stop_all`; `fail(message)` ends the test."""
import os
import subprocess

procs = []


def start(args, env, **kw):
    """Starts a process that `stop_all` ends."""
    p = subprocess.Popen(args, env=env, **kw)
    procs.append(p)
    return p


def stop_all():
    """Ends every started process still running, the last started first."""
    for p in reversed(procs):
        if p.poll() is None:
            p.terminate()
            try:
                p.wait(10)
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait()


def start_display(env, fail, first=100):
    """Starts Xvfb and sets DISPLAY in env."""
    # Far from the usual numbers (a server in another root may hold those without a lock file we can see);
    # Xvfb says on stdout when it listens, or ends when the number is taken.
    n = first + os.getpid() % 400
    for n in range(n, n + 20):
        if os.path.exists("/tmp/.X11-unix/X%d" % n) or os.path.exists("/tmp/.X%d-lock" % n):
            continue
        xvfb = start(["Xvfb", ":%d" % n, "-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                     env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        number = xvfb.stdout.readline().strip()
        if number and xvfb.poll() is None:
            env["DISPLAY"] = ":" + number
            return
        xvfb.kill()
    fail("Xvfb did not start")


def start_buses(env, fail):
    """Starts the session bus and the accessibility bus; sets DBUS_SESSION_BUS_ADDRESS in env."""
    bus = start(["dbus-daemon", "--session", "--nofork", "--print-address=1"], env,
                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().strip()
    if not env["DBUS_SESSION_BUS_ADDRESS"]:
        fail("no session bus")
    start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env, stderr=subprocess.DEVNULL)
