#pragma once

class CalScript;
class Scene;
class Stage;

// The calendar screen as a panel on the stage, registered with the hub as "CAL".
CalScript* addCalendar(Scene& scene, Stage& stage);
