#pragma once

#include <gtest/gtest.h>

#include "engine/tests/ProgramModelFixture.h"
#include "mapping/CorrinParameters.h"
#include "mapping/ParameterMapping.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Quindel::Processor::test
{

// One row of the golden table: index, class ("part1", "part2", "multi", "notstored"), id, name.
struct GoldenRow
{
    int index = -1;
    std::string cls;
    std::string id;
    std::string name;
};

// Splits one line of fully quoted CSV fields ("" stands for a quote inside a field).
inline std::vector<std::string> SplitQuotedCsv(const std::string& line)
{
    std::vector<std::string> fields;
    size_t i = 0;
    while (i < line.size())
    {
        std::string field;
        if (line[i] == '"')
        {
            ++i;
            while (i < line.size())
            {
                if (line[i] == '"' && i + 1 < line.size() && line[i + 1] == '"')
                {
                    field += '"';
                    i += 2;
                }
                else if (line[i] == '"')
                {
                    ++i;
                    break;
                }
                else
                {
                    field += line[i++];
                }
            }
        }
        else
        {
            while (i < line.size() && line[i] != ',')
                field += line[i++];
        }
        fields.push_back(field);
        if (i < line.size() && line[i] == ',')
            ++i;
    }
    return fields;
}

// A relative source path is relative to the folder the tests were compiled in, which holds the
// test executable.
inline std::string GoldenTablePath()
{
    const std::string here = __FILE__;
    const std::string path = here.substr(0, here.find_last_of('/')) + "/data/CorrinParameterTable.csv";
    if (!path.empty() && path[0] == '/')
        return path;
    const juce::File folder = juce::File::getSpecialLocation(juce::File::currentExecutableFile).getParentDirectory();
    return folder.getChildFile(path).getFullPathName().toStdString();
}

// The 1030 golden rows in index order; empty when the file cannot be read.
inline std::vector<GoldenRow> LoadGoldenTable()
{
    std::ifstream file(GoldenTablePath());
    std::vector<GoldenRow> rows;
    std::string line;
    std::getline(file, line); // header
    while (std::getline(file, line))
    {
        const std::vector<std::string> fields = SplitQuotedCsv(line);
        if (fields.size() != 4)
            return {};
        rows.push_back({std::stoi(fields[0]), fields[1], fields[2], fields[3]});
    }
    return rows;
}

// Records what the table tells its listener.
struct TableListener : MapperManagerListener
{
    void OnMapperValueChanged(int index, float value) override { heard.emplace_back(index, value); }
    std::vector<std::pair<int, float>> heard;
};

// A table on an initialised recording program model, with what start-up told the listener
// and posted cleared.
class TableFixture : public ::testing::Test
{
protected:
    TableFixture()
    {
        model.Initialize();
        table = std::make_unique<CorrinParameters>(&model, &listener);
        listener.heard.clear();
        model.posted.clear();
    }

    corrinv::test::RecordingModel model;
    TableListener listener;
    std::unique_ptr<CorrinParameters> table;
};

// Little-endian record bytes, written without the stream classes under test.
class RecordBytes
{
public:
    RecordBytes& Int(int32_t value)
    {
        const auto bits = static_cast<uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<uint8_t>((bits >> shift) & 0xFF));
        return *this;
    }
    RecordBytes& Text(const std::string& text)
    {
        bytes.insert(bytes.end(), text.begin(), text.end());
        bytes.push_back(0);
        return *this;
    }
    RecordBytes& Float(float value)
    {
        uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        return Int(static_cast<int32_t>(bits));
    }
    RecordBytes& Record(int32_t index, const std::string& text, float value)
    {
        return Int(index).Text(text).Float(value);
    }
    std::vector<uint8_t> bytes;
};

} // namespace Quindel::Processor::test
