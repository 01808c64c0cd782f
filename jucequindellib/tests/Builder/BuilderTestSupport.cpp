/*
 * Builds descriptions from text in a temporary folder and reads the outcome back from the captured
 * log. Build writes main.xml and hands it to BuildFile, which remembers the path; ErrorMessage
 * later uses that path to pick the error lines of the latest build. The fixture's builder, root
 * component and journal are shared by a whole test, so a second build in one test adds to the same
 * log. The fakes and the recording component let a test choose the builder's answers and see the
 * order of its calls.
 */
#include "BuilderTestSupport.h"

#include "DeclarativeUI/Parameters/BasicParameterController.h"
#include "LogLines.h"
#include "LookAndFeel/ALookAndFeel.h"
#include "LookAndFeel/Images/QuindelImageManager.h"
#include "Resources/Resources.h"

#include <fstream>

namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
{
// Records the question before answering. The method is const, which is why mAsked is mutable.
bool FakeMidiAssignmentManager::CheckConfigDimensions(int nbChannels, int nbControllersPerChannel) const
{
    mAsked.emplace_back(nbChannels, nbControllersPerChannel);
    return mAccepts;
}

// The 7 is a marker value that a factory can read back as mBuilderValue from the builder's
// context.
TestBuilder::TestBuilder(IMidiAssignmentManager& midi, SmartComponent& root, IPresetManager* presetManager)
    : UIBuilder(presetManager, &midi, &root, 7)
{
}

// Null stands for "no parameter model" and is the default; tests that need a working controller
// set mUsesDefaultModel before building.
std::unique_ptr<IParameterController> TestBuilder::CreateParameterController(std::int32_t paramId, SmartComponent*,
                                                                             IViewControlled* view)
{
    if (!mUsesDefaultModel)
        return nullptr;
    return std::make_unique<BasicParameterController>(paramId, view);
}

// An empty mCustom is checked first because calling an empty std::function throws. Null means that
// the element is not a custom one.
std::unique_ptr<SmartComponent> TestBuilder::CreateCustomComponent(const Ground::XmlNode& element,
                                                                   const std::string& title)
{
    return mCustom ? mCustom(ElementFactoryInput{element, title, *this}) : nullptr;
}

RecordingComponent::RecordingComponent(const std::string& name, std::shared_ptr<std::vector<std::string>> journal)
    : SmartComponent(name), mJournal(std::move(journal))
{
}

void RecordingComponent::UpdateAfterChildrenLoading()
{
    mJournal->push_back("children " + getName().toStdString());
}

// Also writes the name of the component passed as root, so a test can check which one was handed
// over. The pointer must not be null.
void RecordingComponent::InitAfterAllGUILoaded(SmartComponent* root)
{
    mJournal->push_back("all " + getName().toStdString() + " " + root->getName().toStdString());
}

void RecordingComponent::InitAsynchronouslyAtTheEnd()
{
    mJournal->push_back("end " + getName().toStdString());
}

// The root gets its size before any build, since bounds are checked against the parent and macros
// such as PW and FILL depend on it. The resources folder is saved here because the destructor has
// to put it back.
BuilderTest::BuilderTest()
{
    Quindel::Testing::SetLogThresholds(mTemp, "gui debug\ntiming debug\ninit debug\ndescription debug\n");
    mLog = std::make_unique<Quindel::Testing::LogCapture>();
    mSavedResourcesFolder = CSingleton<Resources>::GetInstance()->GetResourcesFolder();
    mRoot.setSize(200, 100);
    mBuilder = std::make_unique<TestBuilder>(mMidi, mRoot);
}

// The order matters: the builder was given the root's address and goes first. The root is a member
// and outlives this body, so its children are cleared by hand before the look-and-feel and image
// singletons are killed.
BuilderTest::~BuilderTest()
{
    mBuilder.reset();
    mRoot.ClearSmartChildren();
    CSingleton<Resources>::GetInstance()->SetResourcesFolder(mSavedResourcesFolder);
    CSingleton<ALookAndFeel>::Kill();
    CSingleton<QuindelImageManager>::Kill();
}

std::string BuilderTest::Write(const std::string& name, const std::string& text) const
{
    const std::string path = mTemp / name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // A new file each time: a file written over in place (truncated) is put on
    // disk when it is closed (ext4), a disk write for each of the sweeps'
    // thousands of descriptions.
    std::filesystem::remove(path);
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before its path is returned. Binary mode keeps line ends as written.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

bool BuilderTest::Build(const std::string& text)
{
    mMainPath = Write("main.xml", text);
    return BuildFile(mMainPath);
}

bool BuilderTest::BuildFile(const std::string& path, const std::string& instrumentFolder)
{
    mMainPath = path;
    return mBuilder->BuildUI(path, instrumentFolder);
}

namespace
{
// Keeps the error lines that start with the prefix for exactly this path, and strips that prefix.
// Errors of other descriptions in the same log are left out.
std::vector<std::string> ErrorsOf(const Quindel::Testing::LogCapture& log, const std::string& path)
{
    const std::string prefix = "[XML] Error on parse file " + path + " : ";
    std::vector<std::string> errors;
    for (const std::string& message : LoggedMessages(log, "gui", "error"))
        if (message.rfind(prefix, 0) == 0)
            errors.push_back(message.substr(prefix.size()));
    return errors;
}
} // namespace

// A count other than one is returned as text such as "<0 errors>", so a failed comparison shows
// the count instead of a wrong message.
std::string SingleErrorMessage(const Quindel::Testing::LogCapture& log, const std::string& path)
{
    const std::vector<std::string> errors = ErrorsOf(log, path);
    if (errors.size() != 1)
        return "<" + std::to_string(errors.size()) + " errors>";
    // CException appends "(" location "::Line " line ")".
    const std::size_t line = errors[0].rfind("::Line ");
    const std::size_t cut = line == std::string::npos ? std::string::npos : errors[0].rfind('(', line);
    return cut == std::string::npos ? errors[0] : errors[0].substr(0, cut);
}

std::vector<std::string> BuilderTest::Errors(const std::string& path) const
{
    return ErrorsOf(*mLog, path);
}

std::string BuilderTest::ErrorMessage() const
{
    return SingleErrorMessage(*mLog, mMainPath);
}

std::vector<std::string> BuilderTest::Messages(const std::string& category, const std::string& level) const
{
    return LoggedMessages(*mLog, category, level);
}

void BuilderTest::RegisterRecording(const std::string& elementName, bool buildsChildren)
{
    // The lambda holds its own shared pointer to the journal, so it needs no access to the fixture
    // and the journal lives as long as the factory or a component uses it.
    const auto journal = mJournal;
    mBuilder->GetElementRegistry().Register(elementName,
                                            {[journal](const ElementFactoryInput& input)
                                             { return std::make_unique<RecordingComponent>(input.mTitle, journal); },
                                             buildsChildren});
}

// The other sections come before the components node in the text. The components size matches the
// root's 200 x 100.
std::string Description(const std::string& body, const std::string& otherSections)
{
    return "<rootnode>" + otherSections + "<components x=\"0\" y=\"0\" w=\"200\" h=\"100\">" + body +
           "</components></rootnode>";
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
