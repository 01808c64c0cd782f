#pragma once

#include "Conversion/ConvertedPreset.h"
#include "DeclarativeUI/Components/ISmartComponentListener.h"
#include "DeclarativeUI/Components/SmartComponent.h"
#include "Driver/Converters.h"
#include "Ground/XmlTypes.h"

#include <juce_events/juce_events.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Quindel
{
namespace JuceQuindelLib
{
class Button;
}
class IConverter;
class TreeView;
class TreeViewItem;

// The converter's main panel ("pccomponent"): owns the conversion driver,
// runs its scan or convert job on one worker thread, shows the progress every
// 100 ms and, once the job has ended, fills the preset tree or shows the
// conversion summary. While a job runs the tree takes no clicks, so that no
// row touches the records the worker is changing.
class PCComponent : public JuceQuindelLib::DeclarativeUI::SmartComponent,
                    public JuceQuindelLib::DeclarativeUI::ISmartComponentListener,
                    public juce::Timer
{
public:
    // The children looked up once they are built.
    static constexpr const char* kTreeName = "treeview";
    static constexpr const char* kConvertName = "convert";
    static constexpr const char* kScanName = "scan";
    static constexpr const char* kInfoBoxName = "infobox";
    static constexpr const char* kWarningBoxName = "warningbox";
    static constexpr const char* kErrorBoxName = "errorbox";
    static constexpr const char* kVersionName = "version";
    static constexpr int kTimerPeriodMs = 100;

    // The factory of "pccomponent"; the element is not read. Building the
    // driver may throw, which fails the build.
    static std::unique_ptr<PCComponent> Create(const JuceQuindelLib::Ground::XmlNode& element, const std::string& name);

    // Builds the driver over the maker's folder under ProgramData.
    explicit PCComponent(const std::string& name);
    // Stops the job and waits for its running converter.
    ~PCComponent() override;

    // Finds and checks the six children; a missing or mistyped one throws
    // std::runtime_error naming it.
    void UpdateAfterChildrenLoading() override;
    void onSmartComponentClicked(JuceQuindelLib::DeclarativeUI::SmartComponent* component,
                                 const juce::MouseEvent& event) override;
    void timerCallback() override;

    Converters& GetConverters() { return mConverters; }

private:
    void StartScan();
    void StartConversion();
    void ShowSelectedCount();
    void StartWorker(void (Converters::*job)());
    // Disables both buttons and the tree's clicks for the job, or enables them again.
    void SetJobRunning(bool running);
    void ShowSummary();
    void ShowTree();
    void ShowConversionResult();
    void AddConverterItems(TreeViewItem& root, IConverter& converter);
    void ClearTree();
    // Unregisters the panel from every row below row.
    void ForgetRows(juce::TreeViewItem& row);

    static void SetBoxText(JuceQuindelLib::DeclarativeUI::SmartComponent& box, const std::string& text);
    static void HideBox(JuceQuindelLib::DeclarativeUI::SmartComponent& box);

    TreeView* mTree = nullptr;
    JuceQuindelLib::Button* mScanButton = nullptr;
    JuceQuindelLib::Button* mConvertButton = nullptr;
    JuceQuindelLib::DeclarativeUI::SmartComponent* mInfoBox = nullptr;
    JuceQuindelLib::DeclarativeUI::SmartComponent* mWarningBox = nullptr;
    JuceQuindelLib::DeclarativeUI::SmartComponent* mErrorBox = nullptr;
    // One record per bank row of the tree, each owned on its own so that a
    // row's pointer stays valid while more are added.
    std::vector<std::unique_ptr<ConvertedPreset>> mBankRecords;
    Converters mConverters;
    std::thread mWorker;
    bool mScanning = false;
    bool mTreePending = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PCComponent)
};
} // namespace Quindel
