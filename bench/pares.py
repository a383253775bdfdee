#!/usr/bin/env python3
"""Times every benchmark program of a release tree in alternating pairs.

    python3 bench/pares.py build-rel [pairs] [program ...]

A program whose two sides are Google benchmarks is run once per side and
pair, the program's side first, then the plain side (each run its own
process, filtered to one benchmark), and each pair gives the ratio of their
processor times per iteration. A program that times its own pairs (grid,
planning, follow-up board, apportionment) is run once and its lines are
shown as they are. The login has no plain side: each of its cases is run
`pairs` times. A program with a growth (the order list) also runs its
smaller and its larger case in alternating pairs, each a process of its own,
and each pair gives the ratio of their processor times per row. Prints min /
median / max of each ratio.
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile

# program: (program's side, plain side, goal, what the ratio is)
PARES = {
    "bench_db": ("BM_ProcedimientoPorRutinas", "BM_ConsultaDirectaSqlite", 1.5, "routines / direct"),
    "bench_orders": ("BM_ListaOrdenes", "BM_SqliteDirecto", 2.0, "order list / SQLite straight"),
    "bench_office": ("Workbook", "SoloLibxlsxwriter", 1.3, "workbook / libxlsxwriter alone"),
    "bench_template": ("BM_Ventana", "BM_SinVentana", 1.5, "template load / the same work without the window"),
    "bench_cheques": ("BM_SiguienteCheque", "BM_MaxIndexadoSqlite", 2.0, "next cheque number / indexed MAX"),
    "bench_prorrateos_impresion": ("BM_SubreportePorBanda", "BM_UnaLecturaEnMemoria", 2.0,
                                   "a 'Q' per band / one '08' in memory"),
    "bench_reportes": ("BM_Reporte", "BM_DirectoDeSqlite", 1.5, "type 02 / rows read straight"),
    "bench_report": ("BM_Paginar", "BM_PaginarYPdf", 0.3, "layout share (layout / layout and PDF)"),
}
# program: [(what, smaller case, larger case, goal of the ratio per row)]
CRECE = {
    "bench_orders": [("order list per row from 10,000 to 100,000 orders, the year's search",
                      "BM_ListaCrece/10000/365", "BM_ListaCrece/100000/365", 1.3),
                     ("order list per row from 10,000 to 100,000 orders, a month's search",
                      "BM_ListaCrece/10000/29", "BM_ListaCrece/100000/29", 1.3)],
}
PROPIOS = ["bench_grid", "bench_planning", "bench_followup", "bench_prorrateos"]
SOLOS = {"bench_login": ["BM_UsuarioConocido", "BM_UsuarioDesconocido", "BM_PrimerIngresoConHashDebil"]}


def programa(arbol, nombre):
    return os.path.join(arbol, "bench", nombre[len("bench_"):], nombre)


def cpu(ruta, filtro, conFilas=False):
    """Processor time per iteration of one benchmark, in ms, in a process of its own
    (with its counter "filas" when `conFilas`)."""
    with tempfile.NamedTemporaryFile(suffix=".json") as f:
        subprocess.run([ruta, "--benchmark_filter=^%s(/.*)?$" % filtro, "--benchmark_out=" + f.name,
                        "--benchmark_out_format=json"], check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
        datos = json.load(open(f.name))
    for b in datos["benchmarks"]:
        if b.get("run_type", "iteration") == "iteration":
            escala = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b.get("time_unit", "ns")]
            return (b["cpu_time"] * escala, b.get("filas", 0)) if conFilas else b["cpu_time"] * escala
    raise RuntimeError("%s: no time for %s" % (ruta, filtro))


def resumen(v):
    return "min %.2f, median %.2f, max %.2f" % (min(v), statistics.median(v), max(v))


def main():
    arbol = sys.argv[1] if len(sys.argv) > 1 else "build-rel"
    pares = int(sys.argv[2]) if len(sys.argv) > 2 else 7
    elegidos = sys.argv[3:] or list(PARES) + list(SOLOS) + PROPIOS
    for nombre in elegidos:
        try:
            uno(arbol, pares, nombre)
        except (subprocess.CalledProcessError, RuntimeError, ValueError) as e:
            print("%s: no figure (%s)" % (nombre, e), flush=True)


def uno(arbol, pares, nombre):
        ruta = programa(arbol, nombre)
        if nombre in PARES:
            a, b, meta, texto = PARES[nombre]
            ta, tb, r = [], [], []
            for _ in range(pares):
                ta.append(cpu(ruta, a))
                tb.append(cpu(ruta, b))
                r.append(ta[-1] / tb[-1])
            print("%s: %s, %d pairs, processor time: ratio %s (goal: under %g); sides' medians %.2f ms / %.2f ms"
                  % (nombre, texto, pares, resumen(r), meta, statistics.median(ta), statistics.median(tb)),
                  flush=True)
            for texto, chico, grande, meta in CRECE.get(nombre, []):
                fa, fb, r = [], [], []
                for _ in range(pares):
                    (t, n), (u, m) = cpu(ruta, chico, True), cpu(ruta, grande, True)
                    fa.append(1000 * t / n)
                    fb.append(1000 * u / m)
                    r.append(fb[-1] / fa[-1])
                print("%s: %s, %d pairs, processor time per row: ratio %s (goal: within %g); medians %.2f us / %.2f us"
                      % (nombre, texto, pares, resumen(r), meta, statistics.median(fa), statistics.median(fb)),
                      flush=True)
        elif nombre in SOLOS:
            for caso in SOLOS[nombre]:
                t = [cpu(ruta, caso) for _ in range(pares)]
                print("%s: %s, %d runs, processor time ms: %s" % (nombre, caso, pares, resumen(t)), flush=True)
        else:
            salida = subprocess.run([ruta], check=True, capture_output=True, text=True,
                                    env=dict(os.environ, QT_QPA_PLATFORM="offscreen")).stdout
            print("%s:" % nombre)
            for linea in salida.splitlines():
                if "pairs" in linea or "per row" in linea or "x (goal" in linea or "ratio" in linea:
                    print("  " + linea.strip())
            sys.stdout.flush()


if __name__ == "__main__":
    main()
