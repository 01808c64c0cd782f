#pragma once

#include "Ground/AttributeLookup.h"
#include "Ground/TextConstants.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
class IParameterControllerGenerator;
class MultiModulationsCache;
class ParamTooltipManager;
} // namespace Quindel::JuceQuindelLib

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
class ISmartComponentListener;
class SmartComponent;

// One size in which the window can be shown, with its image folder.
struct ResolutionRecord
{
    std::string mName;
    std::string mPath;
    int mWidth = 0;
    int mHeight = 0;
};

// Finds a parameter's id from its name: (component name, parameter name,
// internal flag set by the resolver).
using ParameterNameResolver = std::function<unsigned(const std::string&, const std::string&, bool&)>;

// The state of one build, handed by reference from the builder to every
// element factory and attribute reader. The pointers are not owned here.
struct UIBuildContext
{
    std::map<std::string, double> mNumericConstants;
    std::vector<ResolutionRecord> mResolutions;
    std::string mCurrentResolution;
    // Handed to the multi-preset loader component.
    int mBuilderValue = 0;
    Ground::TextConstantMap mTextConstants;
    std::string mCurrentSkin;
    std::string mCurrentSize;
    int mSizeParameterId = -1;
    bool mDebugToolbar = false;
    SmartComponent* mRoot = nullptr;
    // Owned by the builder; the panels that use them hold this and find
    // them gone once the builder dropped them.
    std::weak_ptr<MultiModulationsCache> mModulationCache;
    SmartComponent* mMessageManager = nullptr;
    ParamTooltipManager* mParameterTooltipManager = nullptr;
    Ground::PredefinedStyles mPredefinedStyles;
    // The actions' behaviour objects by title; the builder owns them.
    std::map<std::string, ISmartComponentListener*> mListeners;
    IParameterControllerGenerator* mGenerator = nullptr;
    ParameterNameResolver mParameterNameResolver;
    // The duplicates that the arrays of this build have expanded to so far.
    std::size_t mArrayDuplicates = 0;
    struct Flags
    {
        // An unresolvable parameter name is an error.
        bool mStrictParameterNames = false;
        // Honour "hide-if-hosted" and the layouts' "ignore-if-hosted".
        bool mHosted = false;
        // The layouts honour "ignore-if-hosted" too, and the resolution
        // switch takes the root's maximum height as the available height.
        bool mHostedSecondMode = false;
    };
    Flags mFlags;
};
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
