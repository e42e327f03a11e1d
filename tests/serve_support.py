"""What the whole runs of zorlog-archive serve share: an archive of the demo's lines and of
stars whose names are markup and quotes, and the server on 127.0.0.1 started and ended."""
import hashlib
import os
import signal
import subprocess

from period_lines import output_line

# Generated nights of SS Cyg by a third observer, and the hostile names.
EXTRA = ([output_line(2459270000 + 997 * n, 9.0 + (n % 7) * 0.3, "SS Cyg", "QRS", "B1V%dC" % (n % 5 + 1))
          for n in range(30)] +
         [output_line(2459288400, 7.1, "<i>Q Her", "ABC", "A1V1B"),
          output_line(2459288410, 6.2, '"x" & y', "", "A1V2B :", fainter_than=True)])


def make_archive(build, folder):
    """An SQLite archive in `folder` of the demo's exports and EXTRA; its path."""
    database = os.path.join(folder, "archive.sqlite")
    extra = os.path.join(folder, "extra.dat")
    with open(extra, "w", newline="") as f:
        f.write("".join(line + "\r\n" for line in EXTRA))
    demo = os.path.join(build, "demo")
    subprocess.run([os.path.join(build, "zorlog-archive"), "--database", database, "import",
                    os.path.join(demo, "odABC.dat"), os.path.join(demo, "odXYZ.dat"), extra],
                   check=True, stdout=subprocess.DEVNULL)
    return database


def file_hash(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


class Server:
    """zorlog-archive serve on a free port of 127.0.0.1, started in the demo's folder (where
    zorlog-aavso's reports find zorlog.cfg)."""

    def __init__(self, build, database, *arguments):
        self.process = subprocess.Popen(
            [os.path.join(build, "zorlog-archive"), "--database", database, "serve", "--listen", "127.0.0.1:0",
             *arguments], cwd=os.path.join(build, "demo"), stdout=subprocess.PIPE, stderr=subprocess.PIPE,
            text=True)
        line = self.process.stdout.readline()
        if not line.startswith("Serving http://127.0.0.1:"):
            raise RuntimeError("the server did not start: " + line + self.process.stderr.read())
        self.url = line.split()[1]
        self.port = int(self.url.rsplit(":", 1)[1].rstrip("/"))

    def running(self):
        return self.process.poll() is None

    def stop(self):
        """SIGTERM; the exit status and what it said on standard error."""
        self.process.send_signal(signal.SIGTERM)
        try:
            status = self.process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.process.kill()
            status = "killed after 30 s"
        return status, self.process.stderr.read()
