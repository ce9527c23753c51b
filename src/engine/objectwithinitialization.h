#pragma once

// A second base of the managers that are bound to the SIP core after its creation.
template<typename Core> class ObjectWithInitialization
{
public:
    void Initialize(Core *core) { m_core = core; }
    Core *GetCore() const { return m_core; }

protected:
    ~ObjectWithInitialization() = default;
    Core *m_core = nullptr;
};
