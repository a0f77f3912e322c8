#pragma once

#include "runner/runnerio.h"
#include "window/tfbazaxe.h"

struct RunnerRequest;

// Whether row `row` holds a relationship (its value texts are RUN's output) or a value.
bool IsRelationshipRow(const TFBazaXE& model, int row);

// One sheet of a command, as every command prepares it: a model at the request's number
// conventions and N (the sheet's own unless --orders names one), whose format advice names the
// runner's options, read from its file and RUN as the window runs it.
class RunnerSheet {
public:
    explicit RunnerSheet(const RunnerRequest& request);

    TFBazaXE& Model() { return model_; }
    const TFBazaXE& Model() const { return model_; }

    // Reads the sheet `file` and RUNs it. Tells a warning for each value text that RUN reads
    // otherwise than it is written, then the failure if there is one; returns Done when the
    // sheet ran, else the failure's exit status.
    int ReadAndRun(const QString& file, const Tell& tell);

private:
    TFBazaXE model_;
};
