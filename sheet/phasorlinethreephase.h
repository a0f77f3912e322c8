#pragma once

#include "sheet/phasorlinefunctions.h"

// The line's three-phase and transformer functions, entries of the one table of functions
// (phasorlinefunctions.cpp): the sequence components order by order, the voltage unbalance
// factor, and the K-factor family of a current.

void ZeroSequence(const LineFunctionCall& call);      // seq0(A, B, C)
void PositiveSequence(const LineFunctionCall& call);  // seq1(A, B, C)
void NegativeSequence(const LineFunctionCall& call);  // seq2(A, B, C)
void UnbalanceFactor(const LineFunctionCall& call);   // vuf(A, B, C)
void KFactorOf(const LineFunctionCall& call);         // kfactor(I)
void StrayLossFactorOf(const LineFunctionCall& call); // fhlstr(I)
void FactorKOf(const LineFunctionCall& call);         // factork(I, e, q)
// factork's e and q are numbers, never vectors: decided from the kinds alone.
void CheckFactorKKinds(const LineFunctionCall& call);

// The refusals of a call with fewer arguments (%1 the name, %2 the separator).
extern const char* const ThreePhases;
extern const char* const CurrentAndTransformer;
