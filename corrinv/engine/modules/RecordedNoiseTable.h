#pragma once

namespace corrinv
{

// The played parts of the recorded noise loops: tables A and B loop over 88,100 samples,
// table C over 15,938.
constexpr int kRecordedNoiseLoopAB = 88100;
constexpr int kRecordedNoiseLoopC = 15938;

// The three tables of one sample-rate family: A broadband, B dark, C low-passed.
struct RecordedNoiseTable
{
    const float* a;
    const float* b;
    const float* c;
};

// Family 0 serves 44.1 and 48 kHz, family 1 serves 88.2 and 96 kHz.
const RecordedNoiseTable& RecordedNoiseFamily(int family);

} // namespace corrinv
