/*
 * Hands out sub-state bits, then uses them as masks to decide which tasks are active and thus
 * updated. Changing the sub-state sets each task's active flag, which in turn shows or hides it.
 */
#include "framework/statemanagement/TaskManager.h"

#include "framework/statemanagement/Task.h"

namespace ZAL::StateManagement {

int64_t TaskManager::CreateState() {
    int32_t bit = static_cast<int32_t>(uint32_t{1} << (m_lastStateId & 31));
    ++m_lastStateId;
    return static_cast<int64_t>(bit);
}

// After two created states the loop covers bits 0, 1 and 2, giving 7.
int64_t TaskManager::AllStates() const {
    uint64_t all = 0;
    for (int i = 0; i <= m_lastStateId; ++i) all |= uint64_t{1} << (i & 63);
    return static_cast<int64_t>(all);
}

void TaskManager::AddTask(std::shared_ptr<Task> task, int64_t activeStates) {
    if (!task) return;
    task->SetTaskManager(this);
    m_tasks.push_back(TaskData{std::move(task), activeStates});
}

// A task matches when its mask holds all bits of stateId: mask 3 matches 1 or 2, mask 1 does not
// match 3.
void TaskManager::ChangeState(int64_t stateId) {
    m_currentState = stateId;
    // Copies: a task's Show may add tasks.
    auto tasks = m_tasks;
    for (auto& data : tasks)
        if (!ContainState(data.ActiveStates, stateId)) data.Task->SetActive(false);
    for (auto& data : tasks)
        if (ContainState(data.ActiveStates, stateId)) data.Task->SetActive(true);
}

void TaskManager::Update(float deltaTime) {
    // By index with the length read each step: a task's update may change the state, which
    // empties this list.
    for (size_t i = 0; i < m_tasks.size(); ++i) {
        std::shared_ptr<Task> task = m_tasks[i].Task;
        if (task->Active()) task->Update(deltaTime);
    }
}

void TaskManager::Destroy() {
    auto tasks = std::move(m_tasks);
    m_tasks.clear();
    for (auto& data : tasks) {
        // Cleared first, so a task already gets null from GetStateManager while it is being
        // destroyed.
        data.Task->SetTaskManager(nullptr);
        data.Task->Destroy();
    }
    m_lastStateId = 0;
}

}  // namespace ZAL::StateManagement
