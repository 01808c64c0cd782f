/*
 * Lets a view read, edit and describe a parameter without knowing where it is stored. A derived
 * class supplies the values, texts and writes; the few queries with a body here have neutral
 * defaults and need overriding only where the answer differs.
 */
#pragma once

#include "DeclarativeUI/Parameters/DataBlock.h"
#include "math/mapping/Mapping.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// The handle of one parameter through which a view reads and writes it.
class IParameterController
{
public:
    explicit IParameterController(std::int32_t paramId) : mParamId(paramId) {}
    // Virtual, so deleting through this type also runs the derived destructor, where
    // BasicParameterController unregisters its view.
    virtual ~IParameterController() = default;
    // A copy would skip the registration done in a derived constructor but still undo one in its
    // destructor.
    IParameterController(const IParameterController&) = delete;
    IParameterController& operator=(const IParameterController&) = delete;

    virtual float GetValue() const = 0;
    virtual DataBlock GetData() const = 0;
    virtual std::string GetDataAsString() const = 0;
    virtual bool IsValid() const = 0;
    virtual bool IsDiscrete() const = 0;
    virtual int GetNbSteps() const = 0;
    virtual int GetStepIndex() const = 0;
    virtual bool IsResettable() const = 0;
    virtual float GetDefaultValue() const = 0;
    virtual int GetTag() const { return -1; }
    virtual std::string GetName() const = 0;
    // Calls the virtual GetName, so a derived class that supplies only a name shows that one.
    virtual std::string GetDisplayName() const { return GetName(); }
    virtual std::string GetValueText() const = 0;
    virtual std::string GetUnit() const = 0;
    virtual std::vector<std::string> GetTextArray() const = 0;
    virtual MappingTools::Mapping GetMapping() const = 0;
    // Off unless a derived class allows it, as BasicParameterController does.
    virtual bool IsMidiAssignable() const { return false; }
    virtual bool ReservedQuery1() const { return false; }
    virtual bool ReservedQuery2() const { return false; }
    virtual bool IsData() const = 0;
    virtual bool BeginEdit() = 0;
    virtual bool EndEdit() = 0;
    // True when the click was consumed.
    virtual bool HandleMouseDown(bool rightButton) = 0;
    virtual void SetValue(float value, bool notify) = 0;
    // The block only points at the caller's bytes, which must stay valid during the call.
    virtual void SetData(const DataBlock& block, bool notify) = 0;

    // Read directly by the views.
    const std::int32_t mParamId;
};
} // namespace Quindel::JuceQuindelLib
