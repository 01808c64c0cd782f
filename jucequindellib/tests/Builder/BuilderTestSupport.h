#pragma once

#include "Builder/UIBuilder.h"
#include "DeclarativeUI/Components/SmartComponent.h"
#include "Midi/IMidiAssignmentManager.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
{
// A MIDI assignment manager whose table layout answer is chosen.
class FakeMidiAssignmentManager : public IMidiAssignmentManager
{
public:
    bool IsAftertouch(int) const override { return false; }
    bool IsPitchBend(int) const override { return false; }
    bool CheckConfigDimensions(int nbChannels, int nbControllersPerChannel) const override;
    bool ReservedBoolQuery() const override { return false; }
    int GetLearnModeParamId() const override { return -1; }
    int GetAssignmentNotifyParamId() const override { return -1; }
    std::string GetParamDisplayName(int) const override { return {}; }

    bool mAccepts = true;
    mutable std::vector<std::pair<int, int>> mAsked;
};

// The builder with no parameter model unless it is asked for the default
// one, and no preset manager unless one is given; its custom elements are
// chosen.
class TestBuilder : public UIBuilder
{
public:
    TestBuilder(IMidiAssignmentManager& midi, SmartComponent& root, IPresetManager* presetManager = nullptr);

    std::unique_ptr<IParameterController> CreateParameterController(std::int32_t paramId, SmartComponent*,
                                                                    IViewControlled* view) override;
    std::unique_ptr<SmartComponent> CreateCustomComponent(const Ground::XmlNode& element,
                                                          const std::string& title) override;

    ElementFactory mCustom;
    bool mUsesDefaultModel = false;
};

// Records its builder hooks into a shared journal as "<call> <name>".
class RecordingComponent : public SmartComponent
{
public:
    RecordingComponent(const std::string& name, std::shared_ptr<std::vector<std::string>> journal);

    void UpdateAfterChildrenLoading() override;
    void InitAfterAllGUILoaded(SmartComponent* root) override;
    void InitAsynchronouslyAtTheEnd() override;

private:
    std::shared_ptr<std::vector<std::string>> mJournal;
};

// A temporary folder with descriptions, a recording root of 200 x 100, a builder, the
// log captured at every level of the builder's categories, and the
// process-wide resources folder restored afterwards.
class BuilderTest : public ::testing::Test
{
protected:
    BuilderTest();
    ~BuilderTest() override;

    // Writes the description under the folder; returns its path.
    std::string Write(const std::string& name, const std::string& text) const;
    // Writes "main.xml" and builds it with an empty instrument folder.
    bool Build(const std::string& text);
    bool BuildFile(const std::string& path, const std::string& instrumentFolder = "");
    // The messages of "[XML] Error on parse file " lines, after the path and " : ".
    std::vector<std::string> Errors(const std::string& path) const;
    // The one error's text without the location that CException appends.
    std::string ErrorMessage() const;
    std::vector<std::string> Messages(const std::string& category, const std::string& level) const;
    // Registers an element whose factory makes a RecordingComponent.
    void RegisterRecording(const std::string& elementName, bool buildsChildren = true);

    Quindel::Testing::TempFolder mTemp;
    std::unique_ptr<Quindel::Testing::LogCapture> mLog;
    FakeMidiAssignmentManager mMidi;
    std::shared_ptr<std::vector<std::string>> mJournal = std::make_shared<std::vector<std::string>>();
    RecordingComponent mRoot{"root", mJournal};
    std::unique_ptr<TestBuilder> mBuilder;
    std::string mMainPath;

private:
    std::string mSavedResourcesFolder;
};

// The text of the one "[XML] Error on parse file " line of the description
// without the location that CException appends; "<n errors>" otherwise.
std::string SingleErrorMessage(const Quindel::Testing::LogCapture& log, const std::string& path);

// "<rootnode><components x=... >" + body + "</components></rootnode>" for
// the 200 x 100 root.
std::string Description(const std::string& body, const std::string& otherSections = "");
} // namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
