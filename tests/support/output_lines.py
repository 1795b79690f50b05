"""The output of a game run as a process of its own, read line by line."""
import queue
import subprocess
import threading


def start(command, mark_end=False, **popen_args):
    """Starts COMMAND, its errors on its output, and a thread that puts each line of that
    output, without its line end, on a queue, and then None when MARK_END, once the output
    is over. Returns the process and the queue."""
    proc = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, **popen_args)
    lines = queue.Queue()

    def read():
        for line in proc.stdout:
            lines.put(line.rstrip("\n"))
        if mark_end:
            lines.put(None)

    threading.Thread(target=read, daemon=True).start()
    return proc, lines
