#pragma once

#include "TestSupport/CoutCapture.h"
#include "TestSupport/TempFolder.h"
#include "corrinv/IProcessor.h"
#include "platform/DynamicLibrary.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Writers of old Corrin files, byte by byte and independent of the code under test.
namespace CorrinFixtures
{
using Bytes = std::vector<uint8_t>;

Bytes Int32(int32_t value);
Bytes Concat(std::initializer_list<Bytes> parts);
Bytes Text(const std::string& text); // the bytes, without a terminator
Bytes Tag(const std::string& text);  // the bytes and a zero byte
// One chunk: magic, id, size (the payload's length unless given), payload.
Bytes Chunk(const char (&id)[5], const Bytes& payload);
Bytes ChunkWithSize(const char (&id)[5], const Bytes& payload, int32_t size);
int32_t Id(const char (&id)[5]);
Bytes Zlib(const Bytes& data);

// A whole preset file: "XML", length, xml and its zero byte, "DATA", flags, data
// (zlib-compressed when bit 0 of flags is set).
Bytes PresetFile(const std::string& xml, int32_t flags, const Bytes& chunks);
// A multi's or program's header text.
std::string PresetXml(const std::string& kind, const std::string& presetIdAttributes,
                      const std::vector<std::pair<std::string, std::string>>& attributes);

// Index/value pairs as the value chunks hold them, and the chunks of a
// program ("prog") or a multi ("mult") around them.
using Values = std::vector<std::pair<uint32_t, float>>;
Bytes Pairs(const Values& values);
Bytes ProgramChunks(const Values& values);
Bytes MultiChunks(const Values& values);

void WriteFile(const std::filesystem::path& path, const Bytes& bytes);

// The chunk streams of the engine's own state, in its order: multi, part 2,
// part 1.
std::vector<Bytes> StateSections(const std::vector<uint8_t>& state);

// An engine of the given library whose parameters are set one by one; the
// chunks of its state make preset files in the engine's own format.
class EngineStateMaker
{
public:
    explicit EngineStateMaker(const std::string& libraryPath);
    ~EngineStateMaker();
    EngineStateMaker(const EngineStateMaker&) = delete;
    EngineStateMaker& operator=(const EngineStateMaker&) = delete;

    void Set(uint32_t index, float value);
    Bytes MultiChunks();
    Bytes PartOneChunks();

private:
    std::vector<Bytes> Sections();

    Quindel::Platform::DynamicLibrary mLibrary;
    std::unique_ptr<Quindel::Processor::IProcessor> mEngine;
};

// Standard output (where the log and the scan's lines go) for the lifetime.
using Quindel::Testing::CoutCapture;

// The shared fresh folder, its path given as a filesystem path.
class TempFolder : public Quindel::Testing::TempFolder
{
public:
    std::filesystem::path Path() const { return Quindel::Testing::TempFolder::Path(); }
};
} // namespace CorrinFixtures
