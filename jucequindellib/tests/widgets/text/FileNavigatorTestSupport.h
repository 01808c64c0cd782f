#pragma once

#include "BuilderTestSupport.h"

#include "DeclarativeUI/Signals/Slots.h"
#include "widgets/buttons/Button.h"
#include "widgets/text/FileNavigator.h"

#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib::Testing
{
// A push button that takes every release as inside it.
class PointedButton : public Button
{
public:
    explicit PointedButton(const std::string& name) : Button(name, false) {}
    bool IsHovered() override { return true; }
};

// A navigator "nav" built by the real builder with its selector (a label)
// and its two buttons, over a temporary folder "files" holding a.wav,
// b.aif, c, d.txt and the folders f1, f2, f3; the paths it announces are
// journaled.
class FileNavigatorTest : public DeclarativeUI::Testing::BuilderTest
{
protected:
    FileNavigatorTest();

    bool BuildNavigator(const std::string& attributes);
    // Drops what was built and starts over with a fresh builder.
    void NewBuilder();
    FileNavigator& Navigator() const;
    DeclarativeUI::SmartComponent& Selector() const;
    Button& NextButton() const;
    Button& PreviousButton() const;
    // The full path of an entry of the folder "files".
    std::string PathOf(const std::string& name) const;
    // The name of the current path's last component, "" when there is none.
    std::string CurrentName() const;
    // Creates an empty file (and its folders) under the temporary folder.
    std::string Touch(const std::string& relative) const;

    std::vector<std::string> mAnnounced;

private:
    DeclarativeUI::Slots mJournal;
};
} // namespace Quindel::JuceQuindelLib::Testing
