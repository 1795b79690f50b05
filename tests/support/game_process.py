"""Helpers of the Python drivers that run the game as a process of their own."""
import subprocess


def end(proc, grace_seconds=10):
    """Asks the game to quit, and kills it when it has not gone after the grace time."""
    if proc.poll() is not None:
        return
    proc.terminate()
    try:
        proc.wait(timeout=grace_seconds)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()
