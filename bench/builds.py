"""The builds a side-by-side bench measures: the game, and a baseline build of it whose
resources come from BASELINE_RESOURCES when set (its own PELLOQUIN_RESOURCES otherwise)."""
import os


def builds(pelloquin, baseline=None):
    """[(label, binary, environment)] in the order to measure them."""
    out = [("pelloquin", pelloquin, os.environ.copy())]
    if baseline:
        env = os.environ.copy()
        if os.environ.get("BASELINE_RESOURCES"):
            env["PELLOQUIN_RESOURCES"] = os.environ["BASELINE_RESOURCES"]
        out.append(("pelloquin (baseline)", baseline, env))
    return out
