#include "measurements/fastfourier.h"

#include "measurements/measurementerror.h"

#include <QCoreApplication>
#include <dlfcn.h>
#include <fftw3.h>
#include <mutex>

namespace {

struct FastFourierText {
    Q_DECLARE_TR_FUNCTIONS(FastFourierText)
};

// The three of FFTW's routines the analysis calls, looked up in its library; the library stays
// loaded for the rest of the process.
struct Fftw {
    decltype(&fftw_plan_dft_r2c_1d) plan = nullptr;
    decltype(&fftw_execute) execute = nullptr;
    decltype(&fftw_destroy_plan) destroy = nullptr;
    QString failure; // why it could not be loaded; empty once loaded
};

Fftw LoadFftw() {
    Fftw fftw;
    if (void* library = ::dlopen(FftwLibraryName, RTLD_NOW | RTLD_LOCAL)) {
        fftw.plan = reinterpret_cast<decltype(fftw.plan)>(::dlsym(library, "fftw_plan_dft_r2c_1d"));
        fftw.execute = reinterpret_cast<decltype(fftw.execute)>(::dlsym(library, "fftw_execute"));
        fftw.destroy =
            reinterpret_cast<decltype(fftw.destroy)>(::dlsym(library, "fftw_destroy_plan"));
        if (fftw.plan && fftw.execute && fftw.destroy) {
            return fftw;
        }
    }
    const char* why = ::dlerror();
    fftw.failure = why ? QString::fromLocal8Bit(why) : QStringLiteral("?");
    return fftw;
}

} // namespace

std::vector<std::complex<double>> RealSpectrum(std::vector<double>& in) {
    // FFTW's planner is not reentrant; records analysed side by side take turns.
    static std::mutex planner;
    std::lock_guard lock(planner);
    static const Fftw fftw = LoadFftw();
    if (!fftw.failure.isEmpty()) {
        ThrowRefused(FastFourierText::tr("The record's spectrum cannot be analysed: FFTW's "
                                         "library %1 cannot be loaded: %2")
                         .arg(QString::fromLatin1(FftwLibraryName), fftw.failure));
    }
    // std::complex<double> has the layout of fftw_complex (double[2]), as FFTW documents.
    std::vector<std::complex<double>> out(in.size() / 2 + 1);
    fftw_plan plan = fftw.plan(static_cast<int>(in.size()), in.data(),
                               reinterpret_cast<fftw_complex*>(out.data()), FFTW_ESTIMATE);
    fftw.execute(plan);
    fftw.destroy(plan);
    return out;
}
