#pragma once

#include "Conversion/IConverter.h"

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace Quindel::DriverTest
{
// A converter that records what the jobs ask of it into a shared journal and
// does what the test tells it to.
class FakeConverter final : public IConverter
{
public:
    FakeConverter() : IConverter(L"/nonexistent-source", L"/nonexistent-destination") {}

    void Scan() override
    {
        Note("scan");
        ClearPresets();
        for (int i = 0; i < mPresetsToFind; ++i)
        {
            ConvertedPreset record;
            record.mName = mName + " " + std::to_string(i);
            record.mBank = "Bank";
            record.mType = "Type";
            AddPreset(record);
        }
        if (mOnScan)
            mOnScan();
    }

    void Convert() override
    {
        Note("convert");
        // A denormal result reads as zero only when denormals are flushed.
        volatile float tiny = 1e-30f;
        mSawDenormalsFlushed = (tiny * 1e-10f) == 0.0f;
        for (std::size_t i = 0; i < mPresets.size(); ++i)
        {
            if (mPresets[i].mSelected && static_cast<int>(i) < mConvertUpTo)
                SetPresetStatus(i, mStatusToGive);
        }
        if (mOnConvert)
            mOnConvert();
    }

    std::string GetOldProductName() const override { return mName; }
    int GetInstrumentId() const override { return 0; }
    std::string GetNewProductName() const override { return mName + " 2"; }

    void Note(const char* what) const
    {
        if (mJournal)
            mJournal->push_back(mName + " " + what);
    }

    std::string mName;
    std::vector<std::string>* mJournal = nullptr;
    int mPresetsToFind = 0;
    int mConvertUpTo = 1 << 30;
    std::int32_t mStatusToGive = kStatusConverted;
    std::function<void()> mOnScan;
    std::function<void()> mOnConvert;
    bool mSawDenormalsFlushed = false;
};
} // namespace Quindel::DriverTest
