#pragma once
// Timing shared by the benchmark programs: the best of a few runs of a piece
// of work, and a reporter that keeps each benchmark's time per iteration so
// that main() can print the ratio of two of them against its goal.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <string>
#include <vector>

namespace orvbench {

// The shortest of `veces` runs of f, in milliseconds.
template <class F>
double mejorDe(int veces, F&& f) {
    double mejor = 1e300;
    for (int i = 0; i < veces; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        mejor = std::min(mejor, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    return mejor;
}

// The shortest of `veces` runs of f in processor time of the process, in
// milliseconds: steadier than the wall clock on a machine that other work
// keeps busy, for work that runs on one thread.
template <class F>
double mejorCpuDe(int veces, F&& f) {
    double mejor = 1e300;
    for (int i = 0; i < veces; ++i) {
        const std::clock_t t0 = std::clock();
        f();
        mejor = std::min(mejor, 1000.0 * double(std::clock() - t0) / CLOCKS_PER_SEC);
    }
    return mejor;
}

// Processor time of one run of f, in milliseconds.
template <class F>
double cpuDe(F&& f) {
    const std::clock_t t0 = std::clock();
    f();
    return 1000.0 * double(std::clock() - t0) / CLOCKS_PER_SEC;
}

inline double mediana(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Two pieces of work timed in alternating pairs (a, then b, `pares` times,
// in processor time), so that both meet the same load of a busy machine;
// each side of a pair is the best of `veces` runs in a row (the first of
// them finds the memory as the other side left it); the ratio a / b of each
// pair.
struct Pares {
    std::vector<double> a, b, razon;
    double minimo() const { return razon.empty() ? 0 : *std::min_element(razon.begin(), razon.end()); }
    double maximo() const { return razon.empty() ? 0 : *std::max_element(razon.begin(), razon.end()); }
    double medio() const { return mediana(razon); }
};

template <class FA, class FB>
Pares alternar(int pares, FA&& a, FB&& b, int veces = 3) {
    Pares p;
    for (int i = 0; i < pares; ++i) {
        p.a.push_back(mejorCpuDe(veces, a));
        p.b.push_back(mejorCpuDe(veces, b));
        p.razon.push_back(p.b.back() > 0 ? p.a.back() / p.b.back() : 0);
    }
    return p;
}

// Prints "<texto>: 12.3 ms / 10.1 ms (medians); ratio min 1.10x, median
// 1.21x, max 1.35x (goal: under 1.3x) OK", judged by the median.
inline double informarPares(const char* texto, const Pares& p, double meta) {
    const double m = p.medio();
    std::printf("%s: %.1f ms / %.1f ms (medians of %zu pairs, processor time); ratio min %.2fx, median %.2fx, "
                "max %.2fx (goal: under %gx) %s\n",
                texto, mediana(p.a), mediana(p.b), p.razon.size(), p.minimo(), m, p.maximo(), meta,
                m > 0 && m < meta ? "OK" : "OVER GOAL");
    return m;
}

// Prints as the console reporter does and keeps, by benchmark function name
// (without its arguments), the wall and CPU time per iteration; and by full
// name (with them), the CPU time and the counter "filas".
class Tiempos : public benchmark::ConsoleReporter {
public:
    struct Corrida {
        double cpu = 0;
        double filas = 0;
    };

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (!r.error_occurred && r.iterations > 0 && r.run_type == Run::RT_Iteration) {
                real[r.run_name.function_name] = r.GetAdjustedRealTime();
                cpu[r.run_name.function_name] = r.GetAdjustedCPUTime();
                const auto f = r.counters.find("filas");
                corridas[r.benchmark_name()] = {r.GetAdjustedCPUTime(), f == r.counters.end() ? 0.0 : double(f->second)};
            }
        ConsoleReporter::ReportRuns(runs);
    }
    // a / b in wall time (CPU time when `enCpu`); 0 when either is missing.
    double razon(const std::string& a, const std::string& b, bool enCpu = false) const {
        const auto& t = enCpu ? cpu : real;
        const auto ia = t.find(a), ib = t.find(b);
        return ia == t.end() || ib == t.end() || ib->second <= 0 ? 0.0 : ia->second / ib->second;
    }
    // Prints "<texto>: 1.23x (goal: under 2x) OK" for a / b, judged in wall
    // time (CPU time when `enCpu`), with the other ratio beside it: on a
    // machine that other work keeps busy the CPU time is the steadier one.
    double informar(const char* texto, const std::string& a, const std::string& b, double meta,
                    bool enCpu = false) const {
        const double x = razon(a, b, enCpu), otra = razon(a, b, !enCpu);
        std::printf("%s: %.2fx in %s time (goal: under %gx) %s; %.2fx in %s time\n", texto, x, enCpu ? "CPU" : "wall",
                    meta, x > 0 && x < meta ? "OK" : "OVER GOAL", otra, enCpu ? "wall" : "CPU");
        return x;
    }

    std::map<std::string, double> real, cpu;
    std::map<std::string, Corrida> corridas;
};

}  // namespace orvbench
